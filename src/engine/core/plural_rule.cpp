/*
 * Turns a Plural-Forms header into a small expression tree and evaluates it for a count.
 * PluralRule::parse cuts two fields out of the header, and Parser reads the expression by
 * recursive descent, appending to the rule's own node vector. Nodes refer to each other by index,
 * children before their parent, so the root is the last one added. form() walks the tree through
 * eval() and keeps the result below the form count. Inside the parser a negative index means
 * failure and is passed straight up.
 */
#include "engine/core/plural_rule.h"

#include <cctype>

namespace engine {

namespace {

// Recursive descent over the expression, lowest precedence first.
class Parser {
public:
    Parser(std::string_view text, std::vector<PluralRule::Node>& nodes)
        : text_(text), nodes_(nodes) {}

    // The ?: level. The last branch calls expression() again, so in "n==1 ? 0 : n==2 ? 1 : 2" the
    // second choice lies inside the first one's else.
    int expression() {
        const int cond = binary(0);
        if (cond < 0 || !take("?")) return cond;
        const int yes = expression();
        // If the branch itself failed, fail() keeps that earlier message and this one is dropped.
        if (yes < 0 || !take(":")) return fail("':' expected");
        const int no = expression();
        if (no < 0) return -1;
        return add({'?', 0, 0, cond, yes, no});
    }

    bool atEnd() {
        skipSpace();
        return at_ >= text_.size();
    }
    const std::string& error() const { return error_; }

private:
    // Binary operators by level, loosest first.
    static constexpr std::string_view kLevels[][4] = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};

    // Reads operands one level tighter and folds them from the left: 7-2-1 becomes (7-2)-1 = 4.
    int binary(std::size_t level) {
        if (level == std::size(kLevels)) return unary();
        int left = binary(level + 1);
        while (left >= 0) {
            std::string_view found;
            for (std::string_view op : kLevels[level])
                if (!op.empty() && take(op)) {
                    found = op;
                    break;
                }
            if (found.empty()) break;
            const int right = binary(level + 1);
            if (right < 0) return -1;
            // op2 holds the second character, which tells "<=" from "<" and "!=" from the unary
            // '!'.
            left = add({found[0], found.size() > 1 ? found[1] : '\0', 0, left, right});
        }
        return left;
    }

    int unary() {
        if (take("!")) {
            const int inner = unary();
            return inner < 0 ? -1 : add({'!', 0, 0, inner});
        }
        if (take("(")) {
            const int inner = expression();
            if (inner < 0) return -1;
            return take(")") ? inner : fail("')' expected");
        }
        skipSpace();
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            return add({'n'});
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            std::uint64_t v = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
                v = v * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
            return add({'#', 0, v});
        }
        return fail("a number, n or '(' expected");
    }

    bool take(std::string_view token) {
        skipSpace();
        // at_ moves only past characters that were there, so it never exceeds the size and substr
        // cannot throw.
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" is not the start of "<=", nor "!" of "!=".
        if (token.size() == 1 && (token == "<" || token == ">" || token == "!") &&
            at_ + 1 < text_.size() && text_[at_ + 1] == '=')
            return false;
        at_ += token.size();
        return true;
    }
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Gives an index, not a pointer, as push_back may move the nodes.
    int add(PluralRule::Node node) {
        nodes_.push_back(node);
        return static_cast<int>(nodes_.size()) - 1;
    }
    int fail(const char* why) {
        if (error_.empty())
            error_ = std::string(why) + " at '" + std::string(text_.substr(at_)) + "'";
        return -1;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<PluralRule::Node>& nodes_;
    std::string error_;
};

// The value after "name=" up to the next ';' (or the end).
std::optional<std::string_view> field(std::string_view header, std::string_view name) {
    const auto at = header.find(name);
    if (at == std::string_view::npos) return std::nullopt;
    auto value = header.substr(at + name.size());
    return value.substr(0, value.find(';'));
}

}  // namespace

// Node 2 compares node 0 (n) with node 1 (the number 1): form(1) is 0, form(5) is 1.
PluralRule::PluralRule() {
    // n != 1
    nodes_ = {{'n'}, {'#', 0, 1}, {'!', '=', 0, 0, 1}};
    root_ = 2;
}

std::optional<PluralRule> PluralRule::parse(std::string_view header, std::string& error) {
    const auto count = field(header, "nplurals=");
    // This search does not stop inside "nplurals=", where an 's' stands before the '='.
    const auto expression = field(header, "plural=");
    if (!count || !expression) {
        error = "no 'nplurals=...; plural=...;' in the Plural-Forms header";
        return std::nullopt;
    }
    PluralRule rule;
    // The constructor filled in the English rule, which has to go before the parser appends its
    // own nodes.
    rule.nodes_.clear();
    rule.count_ = 0;
    for (char c : *count) {
        if (c == ' ') continue;
        // The limit is tested before each digit is added, so the count cannot overflow: "1000"
        // passes, while "1010" is refused at its last digit, 101 being over 100.
        if (!std::isdigit(static_cast<unsigned char>(c)) || rule.count_ > 100) {
            error = "nplurals is not a small whole number";
            return std::nullopt;
        }
        rule.count_ = rule.count_ * 10 + (c - '0');
    }
    // Catches an empty field too, which leaves the count at 0.
    if (rule.count_ < 1) {
        error = "nplurals is not a small whole number";
        return std::nullopt;
    }
    Parser parser(*expression, rule.nodes_);
    rule.root_ = parser.expression();
    // A valid start is not enough: "n 2" reads the n and leaves the 2, which is an error.
    if (rule.root_ < 0 || !parser.atEnd()) {
        error = "plural expression: " +
                (parser.error().empty() ? std::string("text after its end") : parser.error());
        return std::nullopt;
    }
    return rule;
}

int PluralRule::form(std::uint64_t n) const {
    // Compared in 64 bits, before narrowing to int: "n-1" at n = 0 wraps to 2^64-1, which is past
    // the count and gives form 0.
    const std::uint64_t f = eval(root_, n);
    return f < static_cast<std::uint64_t>(count_) ? static_cast<int>(f) : 0;
}

std::uint64_t PluralRule::eval(int i, std::uint64_t n) const {
    const Node& node = nodes_[static_cast<std::size_t>(i)];
    if (node.op == 'n') return n;
    if (node.op == '#') return node.value;
    if (node.op == '!' && node.op2 == 0) return eval(node.a, n) == 0;
    // Only the chosen branch is evaluated.
    if (node.op == '?') return eval(node.a, n) ? eval(node.b, n) : eval(node.c, n);
    const std::uint64_t a = eval(node.a, n);
    // Short-circuit, as C does.
    if (node.op == '|') return a || eval(node.b, n);
    if (node.op == '&') return a && eval(node.b, n);
    const std::uint64_t b = eval(node.b, n);
    switch (node.op) {
        case '=':
            return a == b;
        case '!':
            return a != b;
        case '<':
            return node.op2 == '=' ? a <= b : a < b;
        case '>':
            return node.op2 == '=' ? a >= b : a > b;
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        case '/':
            return b ? a / b : 0;
        case '%':
            return b ? a % b : 0;
        default:
            return 0;
    }
}

}  // namespace engine
