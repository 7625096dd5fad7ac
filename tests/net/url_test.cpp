#include "net/url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string PartsOf(const Url& u) {
  std::string parts;
  for (const String& part : {u.scheme, u.username, u.password, u.domain, String::FromInt(u.port),
                             u.path, u.query, u.fragment})
    parts += part.ToUtf8() + "|";
  return parts;
}

TEST(UrlTest, ColonsAndMarksBelongToTheFirstPartThatClaimsThem) {
  const std::pair<const char*, const char*> rows[] = {
      {"http://host/a/b?k=v#f", "http|||host|80|/a/b|k=v|f|"},
      {"ftp://me:secret@files.example:2121/pub", "ftp|me|secret|files.example|2121|/pub|||"},
      {"a?b#c?d", "http|||a|80|/|b|c?d|"},
      {"a#b?c", "http|||a|80|/||b?c|"},
      {"host?u=http://x@y", "http|||host|80|/|u=http://x@y||"},
      {"host:12ab/", "http|||host|12|/|||"},  // ports read like atoi, saturating
      {"host:99999999999999", "http|||host|2147483647|/|||"},
  };
  for (const auto& [text, parts] : rows) {
    EXPECT_EQ(PartsOf(Url(text, "http", 80)), parts) << text;
    // Set2 starts again from the defaults.
    Url again("https://u:p@other:444/x?q#f", "http", 80);
    again.Set2(text);
    EXPECT_EQ(PartsOf(again), parts) << text;
  }
}

}  // namespace
