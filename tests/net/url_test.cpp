#include "net/body_decoding.h"
#include "net/cookie_store.h"
#include "net/http_auth.h"
#include "net/http_client.h"
#include "net/url.h"

#include <gtest/gtest.h>

using namespace kf::net;

TEST(NetUrl, HostHeaderOmitsPort80Only) {
    EXPECT_EQ(hostHeader(splitUrl("http://example.com/x")), "example.com");
    EXPECT_EQ(hostHeader(splitUrl("http://example.com:80/x")), "example.com");
    EXPECT_EQ(hostHeader(splitUrl("https://api.xovi.net/index.php")), "api.xovi.net:443");
    EXPECT_EQ(hostHeader(splitUrl("http://example.com:8080/")), "example.com:8080");
    EXPECT_EQ(hostHeader(splitUrl("https://example.com:80/")), "example.com");
    EXPECT_EQ(hostHeader(splitUrl("http://[::1]:81/")), "[::1]:81");
}

TEST(NetUrl, SplitsSchemePortPathAndCredentials) {
    const UrlParts u = splitUrl("HTTPS://user:p%40ss@Host.example:8443/a/b?c=d#frag");
    EXPECT_EQ(u.scheme, "https");
    EXPECT_TRUE(u.tls);
    EXPECT_TRUE(u.hasUser);
    EXPECT_EQ(u.user, "user");
    EXPECT_EQ(u.password, "p@ss");
    EXPECT_EQ(u.host, "Host.example");
    EXPECT_EQ(u.port, 8443);
    EXPECT_EQ(u.target, "/a/b?c=d");
    EXPECT_EQ(splitUrl("http://h").target, "/");
    EXPECT_EQ(splitUrl("http://h?x=1").target, "/?x=1");
    EXPECT_EQ(splitUrl("http://h/").port, 80);
    EXPECT_EQ(splitUrl("https://h/").port, 443);
}

TEST(NetUrl, UnknownProtocol) {
    for (const char *url : {"ftp://example.com/", "example.com/index.html", "", "httpx://a/"}) {
        try {
            splitUrl(QString::fromLatin1(url));
            ADD_FAILURE() << url;
        } catch (const FetchError &e) {
            EXPECT_EQ(e.message(), "Unknown Protocol") << url;
            EXPECT_EQ(e.statusCode(), 0);
        }
    }
}

TEST(NetUrl, PercentEncodesBlanksControlsAndNonAsciiOnly) {
    EXPECT_EQ(encodeUrlBytes(QStringLiteral("größe")), "gr%C3%B6%C3%9Fe");
    EXPECT_EQ(encodeUrlBytes(QStringLiteral("a b\tc\x7f")), "a%20b%09c%7F");
    EXPECT_EQ(encodeUrlBytes(QStringLiteral("%41+x=\"{}|\\^`<>'")), "%41+x=\"{}|\\^`<>'");
    EXPECT_EQ(splitUrl(QStringLiteral("http://h/k?q=größe schuhe")).target,
              "/k?q=gr%C3%B6%C3%9Fe%20schuhe");
}

TEST(NetDecoding, Utf8CharsetOnly) {
    const QByteArray ae("\xC3\xA4");
    EXPECT_EQ(decodeBody(ae, "text/xml; charset=utf-8"), QString(QChar(0xE4)));
    EXPECT_EQ(decodeBody(ae, "text/xml;charset=\"UTF8\""), QString(QChar(0xE4)));
    EXPECT_EQ(decodeBody(ae, "text/xml; CHARSET=Utf-8"), QString(QChar(0xE4)));
    const QString twoChars = QString(QChar(0xC3)) + QChar(0xA4);
    EXPECT_EQ(decodeBody(ae, "text/xml"), twoChars);
    EXPECT_EQ(decodeBody(ae, ""), twoChars);
    EXPECT_EQ(decodeBody(ae, "text/html; charset=iso-8859-1"), twoChars);
    EXPECT_EQ(decodeBody(ae, "text/html; charset=utf-16"), twoChars);
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    const QString latin = decodeBody(all, "text/plain");
    ASSERT_EQ(latin.size(), 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(latin.at(i).unicode(), i);
}

TEST(NetCookies, HostOnlyAndPathMatching) {
    CookieStore store;
    const std::time_t now = 1000000;
    store.take("sid=abc; Path=/", "Piwik.example", "/index.php", now);
    store.take("deep=1; Path=/admin", "piwik.example", "/", now);
    store.take("dflt=2", "piwik.example", "/app/page", now); // default path /app
    EXPECT_EQ(store.header("piwik.example", "/index.php", false, now), "sid=abc");
    EXPECT_EQ(store.header("piwik.example", "/admin/x", false, now), "deep=1; sid=abc");
    EXPECT_EQ(store.header("piwik.example", "/administrator", false, now), "sid=abc");
    EXPECT_EQ(store.header("piwik.example", "/app/x", false, now), "dflt=2; sid=abc");
    EXPECT_EQ(store.header("other.example", "/index.php", false, now), "");
    store.take("sid=new", "piwik.example", "/", now); // replaces
    EXPECT_EQ(store.header("piwik.example", "/", false, now), "sid=new");
    store.take("sid=x; Max-Age=0", "piwik.example", "/", now); // deletes
    EXPECT_EQ(store.header("piwik.example", "/", false, now), "");
    store.take("s=1; Secure", "piwik.example", "/", now);
    EXPECT_EQ(store.header("piwik.example", "/", false, now), "");
    EXPECT_EQ(store.header("piwik.example", "/", true, now), "s=1");
    store.take("e=1; Max-Age=10", "piwik.example", "/", now);
    EXPECT_EQ(store.header("piwik.example", "/", true, now + 5), "s=1; e=1");
    EXPECT_EQ(store.header("piwik.example", "/", true, now + 11), "s=1");
}

TEST(NetAuth, BasicAndDigestAnswers) {
    EXPECT_EQ(authorizationFor({"Basic realm=\"x\""}, "user", "pw", "GET", "/", 1),
              "Basic dXNlcjpwdw==");
    EXPECT_EQ(authorizationFor({"Negotiate"}, "user", "pw", "GET", "/", 1), "");
    // RFC 2617, 3.5.
    const QByteArray digest = authorizationFor(
        {"Basic realm=\"x\"", "Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
                              "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
                              "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\""},
        "Mufasa", "Circle Of Life", "GET", "/dir/index.html", 1, "0a4f113b");
    EXPECT_TRUE(digest.startsWith("Digest username=\"Mufasa\", realm=\"testrealm@host.com\""))
        << digest.constData();
    EXPECT_TRUE(digest.contains("response=\"6629fae49393a05397450978507c4ef1\""))
        << digest.constData();
    EXPECT_TRUE(digest.contains("qop=auth, nc=00000001, cnonce=\"0a4f113b\""));
    EXPECT_TRUE(digest.contains("opaque=\"5ccc069c403ebaf9f0171e9517f40e41\""));
}
