// Precedence-climbing compiler of the size-formula language: one pass over the text emits a
// postfix program (FormulaCode.h) that FormulaProgram.cpp evaluates.
#include "lib3d/formula/FormulaParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace lib3d {
namespace {

using formula::BinaryOp;
using formula::Function;
using formula::Instruction;
using formula::OpCode;

// Brackets and calls nest deeper than any template needs; the limit keeps a hostile text
// from exhausting the stack.
constexpr int kMaxDepth = 200;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct OperatorAt {
    BinaryOp op = BinaryOp::None;
    int precedence = 0;
    int length = 0;
};

constexpr int kLowestPrecedence = 1;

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

}  // namespace

// Reads the text as the evaluator used to, emitting each value and operation in the order the
// evaluator computed them, so the program computes the same doubles.
class FormulaCompiler {
public:
    explicit FormulaCompiler(std::string_view text) : text(text) {}

    std::optional<CompiledFormula> Run()
    {
        ParseBinary(kLowestPrecedence);
        if (failed || pos != text.size()) return std::nullopt;
        for (Instruction& instruction : result.code_) instruction.code = Arithmetic(instruction);
        FuseVariableWithConstant(result.code_);
        result.stackSize_ = maxDepth;
        return std::move(result);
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

    void Fail() { failed = true; }

    // The code with the operator in it for the four arithmetic operators; else as it is.
    [[nodiscard]] static OpCode Arithmetic(const Instruction& instruction)
    {
        int kind = 0;
        switch (instruction.code) {
        case OpCode::Binary: kind = 0; break;
        case OpCode::BinaryVariable: kind = 1; break;
        case OpCode::BinaryConstant: kind = 2; break;
        default: return instruction.code;
        }
        int op = 0;
        switch (instruction.op) {
        case BinaryOp::Add: op = 0; break;
        case BinaryOp::Subtract: op = 1; break;
        case BinaryOp::Multiply: op = 2; break;
        case BinaryOp::Divide: op = 3; break;
        default: return instruction.code;
        }
        return static_cast<OpCode>(static_cast<int>(OpCode::Add) + kind * 4 + op);
    }

    // A variable followed by an arithmetic step with a constant becomes one step that pushes
    // the result; the same operation on the same values. The program has no jumps, so any
    // neighbouring pair may merge.
    static void FuseVariableWithConstant(std::vector<Instruction>& code)
    {
        std::size_t out = 0;
        for (std::size_t i = 0; i < code.size(); ++i) {
            Instruction instruction = code[i];
            if (instruction.code == OpCode::Variable && i + 1 < code.size()) {
                const OpCode next = code[i + 1].code;
                if (next >= OpCode::AddConstant && next <= OpCode::DivideConstant) {
                    const int op = static_cast<int>(next) - static_cast<int>(OpCode::AddConstant);
                    instruction.code = static_cast<OpCode>(static_cast<int>(OpCode::VariableAddConstant) + op);
                    instruction.value = code[i + 1].value;
                    ++i;
                }
            }
            code[out++] = instruction;
        }
        code.resize(out);
    }

    void Emit(const Instruction& instruction, int stackChange)
    {
        result.code_.push_back(instruction);
        stackDepth += stackChange;
        maxDepth = std::max(maxDepth, static_cast<std::size_t>(stackDepth));
    }

    void EmitConstant(double value) { Emit({.code = OpCode::Constant, .value = value}, 1); }

    // One slot per appearance: the scope is asked for each name where the text names it.
    void EmitVariable(std::string_view name)
    {
        const auto slot = static_cast<std::uint32_t>(result.names_.size());
        result.names_.emplace_back(name);
        Emit({.code = OpCode::Variable, .slot = slot}, 1);
    }

    // A right operand that is a single value is folded into the operation.
    void EmitBinary(BinaryOp op, std::size_t rightStart)
    {
        std::vector<Instruction>& code = result.code_;
        if (code.size() == rightStart + 1 && code.back().code == OpCode::Variable) {
            code.back().code = OpCode::BinaryVariable;
            code.back().op = op;
            --stackDepth;
            return;
        }
        if (code.size() == rightStart + 1 && code.back().code == OpCode::Constant) {
            code.back().code = OpCode::BinaryConstant;
            code.back().op = op;
            --stackDepth;
            return;
        }
        Emit({.code = OpCode::Binary, .op = op}, -1);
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
    void ParseBinary(int minPrecedence)
    {
        ParseUnary();
        while (!failed) {
            const OperatorAt op = BinaryOperatorAt(pos);
            if (op.op == BinaryOp::None || op.precedence < minPrecedence) break;
            pos += static_cast<std::size_t>(op.length);
            const std::size_t rightStart = result.code_.size();
            ParseBinary(op.precedence + 1);
            if (failed) break;
            EmitBinary(op.op, rightStart);
        }
    }

    // Prefix operators bind tighter than every binary one: -2^2 is (-2)^2.
    void ParseUnary()
    {
        const DepthGuard guard(depth);
        if (guard.TooDeep()) return Fail();
        switch (At(pos)) {
        case '-':
            ++pos;
            ParseUnary();
            return Emit({.code = OpCode::Negate}, 0);
        case '+':
            ++pos;
            return ParseUnary();
        case '!':
            if (At(pos + 1) == '=') return Fail();
            ++pos;
            ParseUnary();
            return Emit({.code = OpCode::Not}, 0);
        default:
            return ParsePrimary();
        }
    }

    void ParsePrimary()
    {
        if (At(pos) == '(') {
            ++pos;
            ParseBinary(kLowestPrecedence);
            if (failed || At(pos) != ')') return Fail();
            ++pos;
            return;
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
            if (const std::optional<double> number = ParseNumber(start, end)) return EmitConstant(*number);
            if (failed) return;
        }
        pos = end;
        if (word == "NaN") return EmitConstant(kNaN);
        EmitVariable(word);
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

    void ParseCall(std::string_view name)
    {
        const FunctionDef* def = FindFunction(name);
        if (def == nullptr) return Fail();
        if (def->id == Function::Hex || def->id == Function::Bin) {
            const std::size_t close = text.find(')', pos);
            if (close == std::string_view::npos) return Fail();
            const int base = def->id == Function::Hex ? 16 : 2;
            const std::optional<double> value = ConvertDigits(text.substr(pos, close - pos), base);
            pos = close + 1;
            return value ? EmitConstant(*value) : Fail();
        }
        int count = 0;
        std::size_t lastStart = result.code_.size();
        if (At(pos) == ')') {
            ++pos;
        } else {
            for (;;) {
                lastStart = result.code_.size();
                ParseBinary(kLowestPrecedence);
                if (failed) return;
                ++count;
                const char c = At(pos++);
                if (c == ')') break;
                if (c != ',') return Fail();
            }
        }
        if (count < def->minArgs || count > def->maxArgs) return Fail();
        if (def->id == Function::Rand && count == 1) return Fail();
        if (def->id == Function::If) return Emit({.code = OpCode::If}, -2);
        if (count == 2 && (def->id == Function::Min || def->id == Function::Max)) return EmitMinMax(def->id, lastStart);
        Emit({.code = OpCode::Call, .function = def->id, .slot = static_cast<std::uint32_t>(count)}, 1 - count);
    }

    // min or max of two whose second argument starts at `secondStart`; a constant there is
    // folded into the step.
    void EmitMinMax(Function function, std::size_t secondStart)
    {
        const bool max = function == Function::Max;
        std::vector<Instruction>& code = result.code_;
        if (code.size() == secondStart + 1 && code.back().code == OpCode::Constant) {
            code.back().code = max ? OpCode::MaxConstant : OpCode::MinConstant;
            --stackDepth;
            return;
        }
        Emit({.code = max ? OpCode::Max : OpCode::Min}, -1);
    }

    std::string_view text;
    std::size_t pos = 0;
    int depth = 0;
    bool failed = false;
    int stackDepth = 0;
    std::size_t maxDepth = 0;
    CompiledFormula result;
};

std::optional<CompiledFormula> CompiledFormula::Compile(std::string_view text)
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
    return FormulaCompiler(text).Run();
}

}  // namespace lib3d
