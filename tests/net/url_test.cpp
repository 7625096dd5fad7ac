#include "net/url.h"

#include <gtest/gtest.h>

#include "net_test_output.h"

namespace {

struct Parts {
  String scheme, username, password, domain;
  int port;
  String path, query, fragment;
  bool operator==(const Parts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Parts& p) {
  return out << p.scheme.ToUtf8() << " | " << p.username.ToUtf8() << " | " << p.password.ToUtf8()
             << " | " << p.domain.ToUtf8() << " | " << p.port << " | " << p.path.ToUtf8() << " | "
             << p.query.ToUtf8() << " | " << p.fragment.ToUtf8();
}

Parts PartsOf(const Url& url) {
  return {url.scheme, url.username, url.password, url.domain,
          url.port,   url.path,     url.query,    url.fragment};
}

Parts Parse(const String& text) {
  return PartsOf(Url(text, "http", 80));
}

TEST(UrlTest, SplitsTheParts) {
  EXPECT_EQ(Parse("http://host/a/b?k=v#f"),
            (Parts{"http", "", "", "host", 80, "/a/b", "k=v", "f"}));
  EXPECT_EQ(Parse("ftp://me:secret@files.example:2121/pub"),
            (Parts{"ftp", "me", "secret", "files.example", 2121, "/pub", "", ""}));
  EXPECT_EQ(Parse("me@host"), (Parts{"http", "me", "", "host", 80, "/", "", ""}));
  EXPECT_EQ(Parse("host:8080"), (Parts{"http", "", "", "host", 8080, "/", "", ""}));
  EXPECT_EQ(Parse(""), (Parts{"http", "", "", "", 80, "/", "", ""}));
}

TEST(UrlTest, ColonsAndMarksBelongToTheFirstPartThatClaimsThem) {
  // A colon after the slash is part of the path.
  EXPECT_EQ(Parse("host/x:y"), (Parts{"http", "", "", "host", 80, "/x:y", "", ""}));
  // A "#" before the "?" puts the "?" in the fragment.
  EXPECT_EQ(Parse("a?b#c?d"), (Parts{"http", "", "", "a", 80, "/", "b", "c?d"}));
  EXPECT_EQ(Parse("a#b?c"), (Parts{"http", "", "", "a", 80, "/", "", "b?c"}));
  // A scheme marker or "@" in the query is not taken for one.
  EXPECT_EQ(Parse("host?u=http://x@y"),
            (Parts{"http", "", "", "host", 80, "/", "u=http://x@y", ""}));
  // A colon after the "@" is the port, not the password.
  EXPECT_EQ(Parse("u@host:81/p"), (Parts{"http", "u", "", "host", 81, "/p", "", ""}));
}

TEST(UrlTest, PortsReadLikeAtoi) {
  EXPECT_EQ(Parse("host:abc/").port, 0);
  EXPECT_EQ(Parse("host:12ab/").port, 12);
  EXPECT_EQ(Parse("host:99999999999999").port, 2147483647);  // saturates, no overflow
  EXPECT_EQ(Parse("host:-5").port, -5);
}

TEST(UrlTest, Set2StartsAgainFromTheDefaults) {
  Url url("https://u:p@host:444/x?q#f", "gopher", 70);
  url.Set2("other");
  EXPECT_EQ(PartsOf(url), (Parts{"gopher", "", "", "other", 70, "/", "", ""}));
  EXPECT_EQ(url.url, String("other"));
}

}  // namespace
