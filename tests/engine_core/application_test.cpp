/*
 * Runs a table of addresses through openUrl() and checks three things for each: the result, what
 * reached the opener, and how many errors were logged. The opener is replaced by a lambda that
 * stores the address, so the test opens nothing on the machine it runs on. An accepted address
 * must arrive unchanged, while a refused one must not arrive and must leave exactly one error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace {

// Store and "More games" addresses come from content and settings: only a
// well-formed web address may reach the platform's opener.
TEST(Application, OnlyWellFormedWebAddressesAreOpened) {
    struct Case {
        const char* what;
        std::string url;
        bool ok;
    };
    // The rule is narrower than the general URL syntax: an ampersand or a user part is legal there
    // but refused here. Some cases sit on an edge: 99999 is above the highest port, 65535; %zz has
    // no hexadecimal digits and %2 has only one. The long address is 20 characters of prefix plus
    // 2048, so 2068 in all.
    const Case cases[] = {
        {"plain https", "https://example.com", true},
        {"path, query and fragment", "https://example.com/store/game?id=1#top", true},
        {"http with a port", "http://shop.example.com:8080/a", true},
        {"escapes and sub-delimiters", "https://example.com/a%20b/c-d_e.f~g!*+,=:@", true},
        {"a single-label host", "http://localhost/", true},
        {"an IPv4 host", "http://192.168.0.1/x", true},
        {"file scheme", "file:///etc/passwd", false},
        {"javascript scheme", "javascript:alert(1)", false},
        {"an option for the opener", "-n https://example.com", false},
        {"no host", "https://", false},
        {"empty path host", "https:///path", false},
        {"nothing", "", false},
        {"a space", "https://example.com/a b", false},
        {"a newline", "https://example.com/\nrm", false},
        {"semicolon", "https://example.com/;rm -rf", false},
        {"dollar", "https://example.com/$(id)", false},
        {"pipe", "https://example.com/|cat", false},
        {"ampersand", "https://example.com/?a=1&b=2", false},
        {"less than", "https://example.com/<x", false},
        {"greater than", "https://example.com/>x", false},
        {"backtick", "https://example.com/`id`", false},
        {"quote", "https://example.com/'x'", false},
        {"backslash", "https://example.com\\@evil.com", false},
        {"bidirectional override", "https://example.com/\xE2\x80\xAEgpj.exe", false},
        {"non-ASCII host", "https://ex\xC3\xA4mple.com", false},
        {"user part", "https://user@example.com", false},
        {"bad port", "https://example.com:99999", false},
        {"empty port", "https://example.com:/", false},
        {"hyphen-edged label", "https://-example.com", false},
        {"empty label", "https://example..com", false},
        {"broken escape", "https://example.com/%zz", false},
        {"escape cut short", "https://example.com/%2", false},
        {"two fragments", "https://example.com/#a#b", false},
        {"too long", "https://example.com/" + std::string(2048, 'a'), false},
    };
    // The refusals log errors on purpose, so they are kept off the test's output. The switch is
    // global and must be turned on again after the loop; the checks between are EXPECTs, which do
    // not leave the test early.
    engine::Log::setStderrEnabled(false);
    for (const Case& c : cases) {
        // A new Application for each case keeps one case from affecting the next.
        engine::Application app;
        std::string opened;
        app.setUrlOpener([&](const std::string& u) { opened = u; });
        engine::LogCapture log;
        EXPECT_EQ(app.openUrl(c.url), c.ok) << c.what;
        // opened stays empty unless the opener is called, so an empty string stands for an address
        // that was held back.
        EXPECT_EQ(opened, c.ok ? c.url : "") << c.what;
        EXPECT_EQ(log.errorCount(), c.ok ? 0 : 1) << c.what << ": a refusal is said";
    }
    engine::Log::setStderrEnabled(true);
}

}  // namespace
