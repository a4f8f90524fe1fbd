#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which plural form a count takes, from a catalogue's "Plural-Forms" header:
//
//     auto rule = PluralRule::parse("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : "
//                                   "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
//                                   error);
//     rule->form(21);  // 0
//
// The expression is the C subset gettext allows (n, whole numbers, ! * / % +
// - < <= > >= == != && || ?: and parentheses), evaluated on unsigned whole
// numbers as gettext does; a division by zero gives 0. A form past nplurals
// counts as form 0.
class PluralRule {
public:
    // English's rule: one, then many.
    PluralRule();
    static std::optional<PluralRule> parse(std::string_view header, std::string& error);

    int count() const { return count_; }
    int form(std::uint64_t n) const;

    struct Node {
        char op;  // 'n', '#' (number), '!', '?', or the first letter of a binary operator
        char op2 = 0;
        std::uint64_t value = 0;
        int a = -1, b = -1, c = -1;
    };

private:
    std::uint64_t eval(int node, std::uint64_t n) const;

    int count_ = 2;
    std::vector<Node> nodes_;
    int root_ = -1;
};

}  // namespace engine
