// Nothing from outside (an address, a cookie, a Digest parameter) puts a control character
// into a request, and a quote cannot end a Digest value early.

#include "net/cookie_store.h"
#include "net/http_auth.h"
#include "net/http_client.h"
#include "net/url.h"
#include "raw_server.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kf::net;
using kf::test::RawServer;
using kf::test::ServerReply;

TEST(OutsideText, AddressesWithControlCharactersAreRefused) {
    for (const char *url : {"http://u%0D%0AX-Inj:%201:p@127.0.0.1/", "http://exa\r\nmple.com/",
                            "http://host\x01name/", "http://u:p%0A@127.0.0.1/"}) {
        try {
            splitUrl(QString::fromLatin1(url));
            ADD_FAILURE() << "accepted " << url;
        } catch (const FetchError &e) {
            EXPECT_EQ(e.message(), "Ungültige Adresse: sie enthält Steuerzeichen.");
        }
    }
    // Percent-encoded control characters in the path go out encoded, as before.
    EXPECT_EQ(splitUrl("http://host/a%0D%0Ab").target, "/a%0D%0Ab");
}

TEST(OutsideText, CookiesWithControlCharactersAreDroppedAndMaxAgeIsClamped) {
    CookieStore store;
    const std::time_t now = 1000000;
    store.take("a=b\rX-Inj: 1", "h", "/", now);
    store.take("c=d\x01", "h", "/", now);
    store.take("nel=x\xC2\x85y", "h", "/", now); // C1 controls, as UTF-8 and as a lone byte
    store.take("nel2=x\x85y", "h", "/", now);
    store.take("big=1; Max-Age=9223372036854775807", "h", "/", now); // no signed overflow
    store.take("huge=2; Max-Age=99999999999999999999999", "h", "/", now);
    EXPECT_EQ(store.header("h", "/", false, std::numeric_limits<std::time_t>::max() - 1),
              "big=1; huge=2");
}

TEST(OutsideText, DigestValuesAreEscapedOrRefused) {
    const QByteArray quotes = authorizationFor(
        {R"(Digest realm="a\"b", nonce="n\"x", opaque="o\"p")"}, "us\"er", "pw", "GET", "/", 1);
    EXPECT_TRUE(quotes.startsWith(R"(Digest username="us\"er", realm="a\"b", nonce="n\"x",)"))
        << quotes.constData();
    EXPECT_TRUE(quotes.endsWith(R"(opaque="o\"p")")) << quotes.constData();
    EXPECT_EQ(authorizationFor({"Digest realm=\"a\rb\", nonce=\"n\""}, "u", "p", "GET", "/", 1),
              "");
    EXPECT_EQ(
        authorizationFor({"Digest realm=\"r\", nonce=\"n\xC2\x85\""}, "u", "p", "GET", "/", 1), "");
    EXPECT_EQ(
        authorizationFor({"Digest realm=\"r\", nonce=\"n\""}, "u\r\nX: 1", "p", "GET", "/", 1), "");
}

TEST(OutsideText, CrAfterA401NeverReachesTheWire) {
    RawServer server([](const std::string &, int, int) {
        return ServerReply{"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"r\", "
                           "nonce=\"n\"\r\nSet-Cookie: s=1\rX-Inj: 2\r\nContent-Length: 0\r\n\r\n",
                           ServerReply::After::KeepOpen};
    });
    HttpClient client;
    const QString url = QString::fromStdString(server.base() + "/");
    const QString withUser = url.left(7) + "us%22er:pw@" + url.mid(7);
    EXPECT_THROW(client.fetch(withUser), FetchError);
    EXPECT_THROW(client.fetch(url), FetchError);
    for (const std::string &request : server.requests()) {
        std::string lines; // the request without its CR LF pairs: no CR or LF may be left
        for (size_t i = 0; i < request.size(); ++i) {
            if (request.compare(i, 2, "\r\n") == 0)
                ++i;
            else
                lines += request[i];
        }
        EXPECT_EQ(lines.find_first_of("\r\n"), std::string::npos) << request;
        EXPECT_EQ(request.find("X-Inj"), std::string::npos) << request;
    }
}
