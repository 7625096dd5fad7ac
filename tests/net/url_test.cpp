#include "net/url.h"

#include <gtest/gtest.h>

#include "net_test_support.h"

namespace {

struct Parts {
  String scheme, username, password, domain;
  int port;
  String path, query, fragment;
  bool operator==(const Parts&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Parts& p) {
    for (const String* part : {&p.scheme, &p.username, &p.password, &p.domain})
      out << part->ToUtf8() << " | ";
    return out << p.port << " | " << p.path.ToUtf8() << " | " << p.query.ToUtf8() << " | "
               << p.fragment.ToUtf8();
  }
};

Parts PartsOf(const Url& url) {
  return {url.scheme, url.username, url.password, url.domain,
          url.port,   url.path,     url.query,    url.fragment};
}

TEST(UrlTest, ColonsAndMarksBelongToTheFirstPartThatClaimsThem) {
  const std::pair<const char*, Parts> rows[] = {
      {"http://host/a/b?k=v#f", {"http", "", "", "host", 80, "/a/b", "k=v", "f"}},
      {"ftp://me:secret@files.example:2121/pub",
       {"ftp", "me", "secret", "files.example", 2121, "/pub", "", ""}},
      {"", {"http", "", "", "", 80, "/", "", ""}},
      {"host/x:y", {"http", "", "", "host", 80, "/x:y", "", ""}},
      {"a?b#c?d", {"http", "", "", "a", 80, "/", "b", "c?d"}},
      {"a#b?c", {"http", "", "", "a", 80, "/", "", "b?c"}},
      {"host?u=http://x@y", {"http", "", "", "host", 80, "/", "u=http://x@y", ""}},
      {"u@host:81/p", {"http", "u", "", "host", 81, "/p", "", ""}},
      // Ports read like atoi, saturating without overflow.
      {"host:12ab/", {"http", "", "", "host", 12, "/", "", ""}},
      {"host:99999999999999", {"http", "", "", "host", 2147483647, "/", "", ""}},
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
