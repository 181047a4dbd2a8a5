// Precedence-climbing evaluator of the size-formula language; computes while it parses, so a
// formula costs one pass over its text and no allocation unless it holds blanks.
#include "lib3d/formula/FormulaParser.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace lib3d {
namespace {

// Brackets and calls nest deeper than any template needs; the limit keeps a hostile text
// from exhausting the stack.
constexpr int kMaxDepth = 200;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class BinaryOp : unsigned char {
    None, Or, And, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    Add, Subtract, Multiply, Divide, Modulo, Power
};

struct OperatorAt {
    BinaryOp op = BinaryOp::None;
    int precedence = 0;
    int length = 0;
};

constexpr int kLowestPrecedence = 1;

enum class Function : unsigned char {
    Sin, Cos, Tan, Asin, Acos, Atan, Sinh, Cosh, Tanh, Sqrt, Abs, Ceil, Floor, Round, Log, Log10,
    Fact, IsNaN, IsFinite, Min, Max, Avg, Sum, If, Rand, Hex, Bin
};

struct FunctionDef {
    std::string_view name;
    Function id;
    int minArgs;
    int maxArgs;  // INT_MAX: any number from minArgs on
};

constexpr std::array kFunctions{
    FunctionDef{"sin", Function::Sin, 1, 1},       FunctionDef{"cos", Function::Cos, 1, 1},
    FunctionDef{"tan", Function::Tan, 1, 1},       FunctionDef{"asin", Function::Asin, 1, 1},
    FunctionDef{"acos", Function::Acos, 1, 1},     FunctionDef{"atan", Function::Atan, 1, 1},
    FunctionDef{"sinh", Function::Sinh, 1, 1},     FunctionDef{"cosh", Function::Cosh, 1, 1},
    FunctionDef{"tanh", Function::Tanh, 1, 1},     FunctionDef{"sqrt", Function::Sqrt, 1, 1},
    FunctionDef{"abs", Function::Abs, 1, 1},       FunctionDef{"ceil", Function::Ceil, 1, 1},
    FunctionDef{"floor", Function::Floor, 1, 1},   FunctionDef{"round", Function::Round, 1, 1},
    FunctionDef{"log", Function::Log, 1, 1},       FunctionDef{"log10", Function::Log10, 1, 1},
    FunctionDef{"fact", Function::Fact, 1, 1},     FunctionDef{"isNaN", Function::IsNaN, 1, 1},
    FunctionDef{"isFinite", Function::IsFinite, 1, 1},
    FunctionDef{"min", Function::Min, 1, INT_MAX}, FunctionDef{"max", Function::Max, 1, INT_MAX},
    FunctionDef{"avg", Function::Avg, 1, INT_MAX}, FunctionDef{"sum", Function::Sum, 1, INT_MAX},
    FunctionDef{"if", Function::If, 3, 3},         FunctionDef{"rand", Function::Rand, 0, 2},
    FunctionDef{"hex", Function::Hex, 1, 1},       FunctionDef{"bin", Function::Bin, 1, 1},
};

const FunctionDef* FindFunction(std::string_view name)
{
    for (const FunctionDef& def : kFunctions) {
        if (def.name == name) return &def;
    }
    return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// x^n by repeated squaring: the kit raises to whole powers this way, which can differ from
// pow() in the last bit.
double PowInt(double x, int n)
{
    unsigned int bits = n >= 0 ? static_cast<unsigned int>(n) : 0U - static_cast<unsigned int>(n);
    double z = 1.0;
    for (;; x *= x) {
        if ((bits & 1U) != 0) z *= x;
        bits >>= 1;
        if (bits == 0) return n < 0 ? 1.0 / z : z;
    }
}

double Power(double x, double y)
{
    if (y >= INT_MIN && y <= INT_MAX && static_cast<double>(static_cast<int>(y)) == y) {
        return PowInt(x, static_cast<int>(y));
    }
    return std::pow(x, y);
}

double Truth(bool b) { return b ? 1.0 : 0.0; }

double Apply(BinaryOp op, double a, double b)
{
    switch (op) {
    case BinaryOp::Or: return Truth(a != 0 || b != 0);
    case BinaryOp::And: return Truth(a != 0 && b != 0);
    case BinaryOp::Equal: return Truth(a == b);
    case BinaryOp::NotEqual: return Truth(a != b);
    case BinaryOp::Less: return Truth(a < b);
    case BinaryOp::Greater: return Truth(a > b);
    case BinaryOp::LessEqual: return Truth(a <= b);
    case BinaryOp::GreaterEqual: return Truth(a >= b);
    case BinaryOp::Add: return a + b;
    case BinaryOp::Subtract: return a - b;
    case BinaryOp::Multiply: return a * b;
    case BinaryOp::Divide: return a / b;
    case BinaryOp::Modulo: return std::fmod(a, b);
    case BinaryOp::Power: return Power(a, b);
    case BinaryOp::None: break;
    }
    return kNaN;
}

// The kit rounds half away from zero through an integer; "+ 0.0" keeps -0 from showing.
double Round(double x)
{
    return std::trunc(x > 0 ? x + 0.5 : x - 0.5) + 0.0;
}

// Factorial of the integer part; 1 below 1, as the kit computes it.
double Factorial(double x)
{
    if (!(x >= 1)) return 1.0;
    if (x >= 171) return std::numeric_limits<double>::infinity();
    int n = static_cast<int>(x);
    double result = n;
    for (int k = n - 1; k > 1; --k) result *= k;
    return result;
}

double Random01()
{
    thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

double ApplyUnaryFunction(Function id, double x)
{
    switch (id) {
    case Function::Sin: return std::sin(x);
    case Function::Cos: return std::cos(x);
    case Function::Tan: return std::tan(x);
    case Function::Asin: return std::asin(x);
    case Function::Acos: return std::acos(x);
    case Function::Atan: return std::atan(x);
    case Function::Sinh: return std::sinh(x);
    case Function::Cosh: return std::cosh(x);
    case Function::Tanh: return std::tanh(x);
    case Function::Sqrt: return std::sqrt(x);
    case Function::Abs: return std::fabs(x);
    case Function::Ceil: return std::ceil(x);
    case Function::Floor: return std::floor(x);
    case Function::Round: return Round(x);
    case Function::Log: return std::log(x);
    case Function::Log10: return std::log10(x);
    case Function::Fact: return Factorial(x);
    case Function::IsNaN: return Truth(std::isnan(x));
    case Function::IsFinite: return Truth(std::isfinite(x));
    default: break;
    }
    return kNaN;
}

// Arguments of a call as they are parsed. min and max keep both forms of the kit: its two-
// and three-argument versions take the later value on a tie, the longer one keeps the
// earlier (visible only with -0 and NaN).
struct CallArgs {
    int count = 0;
    std::array<double, 3> first{};
    double sum = 0;
    double minPairwise = 0, minRunning = 0;
    double maxPairwise = 0, maxRunning = 0;

    void Add(double v)
    {
        if (count < static_cast<int>(first.size())) first[static_cast<std::size_t>(count)] = v;
        if (count == 0) {
            minPairwise = minRunning = maxPairwise = maxRunning = v;
        } else {
            minPairwise = minPairwise < v ? minPairwise : v;
            maxPairwise = maxPairwise > v ? maxPairwise : v;
            if (v < minRunning) minRunning = v;
            if (v > maxRunning) maxRunning = v;
        }
        sum += v;
        ++count;
    }
};

double ApplyFunction(Function id, const CallArgs& args)
{
    switch (id) {
    case Function::Min: return args.count <= 3 ? args.minPairwise : args.minRunning;
    case Function::Max: return args.count <= 3 ? args.maxPairwise : args.maxRunning;
    case Function::Sum: return args.sum;
    case Function::Avg: return args.sum / args.count;
    case Function::If: return args.first[0] != 0 ? args.first[1] : args.first[2];
    case Function::Rand:
        return args.count == 0 ? Random01()
                               : args.first[0] + Random01() * (args.first[1] - args.first[0]);
    default: return ApplyUnaryFunction(id, args.first[0]);
    }
}

// Digits of hex(...) and bin(...), read as text up to the closing bracket.
std::optional<double> ConvertDigits(std::string_view digits, int base)
{
    if (digits.empty()) return std::nullopt;
    double value = 0;
    for (char c : digits) {
        int d = -1;
        if (IsDigit(c)) d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || d >= base) return std::nullopt;
        value = value * base + d;
    }
    return value;
}

class ExpressionParser {
public:
    ExpressionParser(std::string_view text, const FormulaScope& scope) : text(text), scope(scope) {}

    std::optional<double> Run()
    {
        double value = ParseBinary(kLowestPrecedence);
        if (failed || pos != text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    }

private:
    class DepthGuard {
    public:
        explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
        ~DepthGuard() { --depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        [[nodiscard]] bool TooDeep() const { return depth > kMaxDepth; }

    private:
        int& depth;
    };

    [[nodiscard]] char At(std::size_t i) const { return i < text.size() ? text[i] : '\0'; }

    double Fail()
    {
        failed = true;
        return 0;
    }

    // Where a name or number stops: brackets, the argument separator and operators. A lone
    // "=" is no operator, so it stays inside the name.
    [[nodiscard]] bool IsBreak(std::size_t i) const
    {
        switch (At(i)) {
        case '(': case ')': case ',':
        case '+': case '-': case '*': case '/': case '^': case '%':
        case '<': case '>': case '&': case '|': case '!':
            return true;
        case '=':
            return At(i + 1) == '=';
        default:
            return false;
        }
    }

    [[nodiscard]] OperatorAt BinaryOperatorAt(std::size_t i) const
    {
        const char next = At(i + 1);
        switch (At(i)) {
        case '|': return {BinaryOp::Or, 1, 1};
        case '&': return {BinaryOp::And, 2, 1};
        case '=': return next == '=' ? OperatorAt{BinaryOp::Equal, 3, 2} : OperatorAt{};
        case '!': return next == '=' ? OperatorAt{BinaryOp::NotEqual, 3, 2} : OperatorAt{};
        case '<':
            return next == '=' ? OperatorAt{BinaryOp::LessEqual, 4, 2} : OperatorAt{BinaryOp::Less, 4, 1};
        case '>':
            return next == '=' ? OperatorAt{BinaryOp::GreaterEqual, 4, 2} : OperatorAt{BinaryOp::Greater, 4, 1};
        case '+': return {BinaryOp::Add, 5, 1};
        case '-': return {BinaryOp::Subtract, 5, 1};
        case '*': return {BinaryOp::Multiply, 6, 1};
        case '/': return {BinaryOp::Divide, 6, 1};
        case '%': return {BinaryOp::Modulo, 6, 1};
        case '^': return {BinaryOp::Power, 7, 1};
        default: return {};
        }
    }

    // Binary operators of at least `minPrecedence`; the right operand only takes tighter
    // ones, which makes every level left-associative.
    double ParseBinary(int minPrecedence)
    {
        double lhs = ParseUnary();
        while (!failed) {
            const OperatorAt op = BinaryOperatorAt(pos);
            if (op.op == BinaryOp::None || op.precedence < minPrecedence) break;
            pos += static_cast<std::size_t>(op.length);
            const double rhs = ParseBinary(op.precedence + 1);
            if (failed) break;
            lhs = Apply(op.op, lhs, rhs);
        }
        return failed ? 0 : lhs;
    }

    // Prefix operators bind tighter than every binary one: -2^2 is (-2)^2.
    double ParseUnary()
    {
        const DepthGuard guard(depth);
        if (guard.TooDeep()) return Fail();
        switch (At(pos)) {
        case '-':
            ++pos;
            return -ParseUnary();
        case '+':
            ++pos;
            return ParseUnary();
        case '!':
            if (At(pos + 1) == '=') return Fail();
            ++pos;
            return Truth(ParseUnary() == 0);
        default:
            return ParsePrimary();
        }
    }

    double ParsePrimary()
    {
        if (At(pos) == '(') {
            ++pos;
            const double value = ParseBinary(kLowestPrecedence);
            if (failed || At(pos) != ')') return Fail();
            ++pos;
            return value;
        }
        const std::size_t start = pos;
        std::size_t end = start;
        while (end < text.size() && !IsBreak(end)) ++end;
        if (end == start) return Fail();
        const std::string_view word = text.substr(start, end - start);
        if (At(end) == '(') {
            pos = end + 1;
            return ParseCall(word);
        }
        if (IsDigit(word.front()) || word.front() == '.') {
            if (const std::optional<double> number = ParseNumber(start, end)) return *number;
            if (failed) return 0;
        }
        pos = end;
        if (word == "NaN") return kNaN;
        if (const double* value = scope.FindValue(word)) return *value;
        return Fail();
    }

    // A decimal number at `start`. The exponent sign is an operator character, so the number
    // may run past the end of the word ("1e-05"). A word of digits and points that is no
    // number ("1.2.3") fails; any other word that starts with a digit is a name ("2W").
    std::optional<double> ParseNumber(std::size_t start, std::size_t wordEnd)
    {
        // Whole numbers of up to 15 digits, the usual case, are exact without from_chars.
        if (wordEnd - start <= 15) {
            std::int64_t whole = 0;
            std::size_t i = start;
            while (i < wordEnd && IsDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
            if (i == wordEnd) {
                pos = wordEnd;
                return static_cast<double>(whole);
            }
        }
        double value = 0;
        const char* first = text.data() + start;
        const auto [last, ec] = std::from_chars(first, text.data() + text.size(), value);
        const auto numberEnd = static_cast<std::size_t>(last - text.data());
        const bool endsAtBreak = numberEnd == text.size() || IsBreak(numberEnd);
        if (ec == std::errc{} && (numberEnd == wordEnd || (numberEnd > wordEnd && endsAtBreak))) {
            pos = numberEnd;
            return value;
        }
        const std::string_view word = text.substr(start, wordEnd - start);
        const bool digitsAndPoints = word.find_first_not_of("0123456789.") == std::string_view::npos;
        if (ec == std::errc::result_out_of_range || digitsAndPoints) Fail();
        return std::nullopt;
    }

    double ParseCall(std::string_view name)
    {
        const FunctionDef* def = FindFunction(name);
        if (def == nullptr) return Fail();
        if (def->id == Function::Hex || def->id == Function::Bin) {
            const std::size_t close = text.find(')', pos);
            if (close == std::string_view::npos) return Fail();
            const int base = def->id == Function::Hex ? 16 : 2;
            const std::optional<double> value = ConvertDigits(text.substr(pos, close - pos), base);
            pos = close + 1;
            return value ? *value : Fail();
        }
        CallArgs args;
        if (At(pos) == ')') {
            ++pos;
        } else {
            for (;;) {
                const double value = ParseBinary(kLowestPrecedence);
                if (failed) return 0;
                args.Add(value);
                const char c = At(pos++);
                if (c == ')') break;
                if (c != ',') return Fail();
            }
        }
        if (args.count < def->minArgs || args.count > def->maxArgs) return Fail();
        if (def->id == Function::Rand && args.count == 1) return Fail();
        return ApplyFunction(def->id, args);
    }

    std::string_view text;
    const FormulaScope& scope;
    std::size_t pos = 0;
    int depth = 0;
    bool failed = false;
};

}  // namespace

std::optional<double> EvaluateExpression(std::string_view text, const FormulaScope& scope)
{
    // The kit drops every blank before it reads a formula, so blanks may even split a name.
    std::string compact;
    if (text.find_first_of(" \t\r\n") != std::string_view::npos) {
        compact.reserve(text.size());
        for (char c : text) {
            if (!IsBlank(c)) compact.push_back(c);
        }
        text = compact;
    }
    if (text.empty()) return std::nullopt;
    return ExpressionParser(text, scope).Run();
}

}  // namespace lib3d
