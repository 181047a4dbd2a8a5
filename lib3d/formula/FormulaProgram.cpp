// Evaluation of compiled size formulas: a loop over the postfix program with a value stack,
// and the per-thread cache that reads each formula text once.
#include "lib3d/formula/FormulaParser.h"

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

namespace lib3d::formula {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Texts kept per thread before the cache starts afresh; templates use far fewer.
constexpr std::size_t kCachedTexts = 4096;
// Names and stack slots a formula may use without a heap allocation in the evaluation.
constexpr std::size_t kLocalSlots = 32;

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

// A function call: pops `slot` arguments (the first deepest, the last in `top`) and gives the
// function's value. Out of the evaluation loop, whose registers it would otherwise claim.
[[gnu::noinline]] double Call(const Instruction& instruction, double* stack, std::size_t& below, double top)
{
    const std::size_t count = instruction.slot;
    CallArgs args;
    if (count == 0) {
        stack[below++] = top;
    } else {
        for (std::size_t i = below + 1 - count; i < below; ++i) args.Add(stack[i]);
        args.Add(top);
        below -= count - 1;
    }
    return ApplyFunction(instruction.function, args);
}

// The top of the stack stays in `top`; `stack` holds the values below it.
[[gnu::always_inline]] inline double Run(std::span<const Instruction> code, std::span<const double* const> values,
                                         double* stack)
{
    double top = 0;
    std::size_t below = 0;
    for (const Instruction& instruction : code) {
        switch (instruction.code) {
        case OpCode::Constant:
            stack[below++] = top;
            top = instruction.value;
            break;
        case OpCode::Variable:
            stack[below++] = top;
            top = *values[instruction.slot];
            break;
        case OpCode::Negate: top = -top; break;
        case OpCode::Not: top = Truth(top == 0); break;
        // The compiler gives + - * / codes of their own, so these are the other operators.
        case OpCode::Binary: top = Apply(instruction.op, stack[--below], top); break;
        case OpCode::BinaryVariable: top = Apply(instruction.op, top, *values[instruction.slot]); break;
        case OpCode::BinaryConstant: top = Apply(instruction.op, top, instruction.value); break;
        case OpCode::Add: top = stack[--below] + top; break;
        case OpCode::Subtract: top = stack[--below] - top; break;
        case OpCode::Multiply: top = stack[--below] * top; break;
        case OpCode::Divide: top = stack[--below] / top; break;
        case OpCode::AddVariable: top += *values[instruction.slot]; break;
        case OpCode::SubtractVariable: top -= *values[instruction.slot]; break;
        case OpCode::MultiplyVariable: top *= *values[instruction.slot]; break;
        case OpCode::DivideVariable: top /= *values[instruction.slot]; break;
        case OpCode::VariableAddConstant:
            stack[below++] = top;
            top = *values[instruction.slot] + instruction.value;
            break;
        case OpCode::VariableSubtractConstant:
            stack[below++] = top;
            top = *values[instruction.slot] - instruction.value;
            break;
        case OpCode::VariableMultiplyConstant:
            stack[below++] = top;
            top = *values[instruction.slot] * instruction.value;
            break;
        case OpCode::VariableDivideConstant:
            stack[below++] = top;
            top = *values[instruction.slot] / instruction.value;
            break;
        case OpCode::AddConstant: top += instruction.value; break;
        case OpCode::SubtractConstant: top -= instruction.value; break;
        case OpCode::MultiplyConstant: top *= instruction.value; break;
        case OpCode::DivideConstant: top /= instruction.value; break;
        case OpCode::If: {
            const double otherwise = top;
            const double then = stack[--below];
            top = stack[--below] != 0 ? then : otherwise;
            break;
        }
        // The two-argument forms take the later value on a tie, as CallArgs's pairwise ones.
        case OpCode::Min: {
            const double a = stack[--below];
            top = a < top ? a : top;
            break;
        }
        case OpCode::Max: {
            const double a = stack[--below];
            top = a > top ? a : top;
            break;
        }
        case OpCode::MinConstant: top = top < instruction.value ? top : instruction.value; break;
        case OpCode::MaxConstant: top = top > instruction.value ? top : instruction.value; break;
        case OpCode::Call: top = Call(instruction, stack, below, top); break;
        }
    }
    return top;
}

// Formulas of hundreds of nested operands: rare enough to allocate.
[[gnu::noinline]] double RunOnHeap(std::span<const Instruction> code, std::span<const double* const> values,
                                   std::size_t stackSize)
{
    std::vector<double> stack(stackSize);
    return Run(code, values, stack.data());
}

}  // namespace

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace lib3d::formula

namespace lib3d {

double CompiledFormula::ValueOrNaN(std::span<const double* const> values) const
{
    if (values.size() < names_.size()) return formula::kNaN;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (values[i] == nullptr) return formula::kNaN;
    }
    if (stackSize_ <= formula::kLocalSlots) {
        std::array<double, formula::kLocalSlots> stack;
        return formula::Run(code_, values, stack.data());
    }
    return formula::RunOnHeap(code_, values, stackSize_);
}

double CompiledFormula::ValueOrNaN(const FormulaScope& scope) const
{
    std::array<const double*, formula::kLocalSlots> local{};
    std::vector<const double*> large;
    std::span<const double*> values(local.data(), names_.size());
    if (names_.size() > local.size()) {
        large.resize(names_.size());
        values = large;
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
        values[i] = scope.FindValue(names_[i]);
        if (values[i] == nullptr) return formula::kNaN;
    }
    return ValueOrNaN(std::span<const double* const>(values));
}

namespace {

// This thread's compiled forms by text; null for a text that does not parse. Clearing drops
// only the cache's hold: forms shared out stay.
const std::shared_ptr<const CompiledFormula>& CacheEntry(std::string_view text)
{
    thread_local std::unordered_map<std::string, std::shared_ptr<const CompiledFormula>, formula::TextHash,
                                    std::equal_to<>>
        cache;
    auto found = cache.find(text);
    if (found == cache.end()) {
        if (cache.size() >= formula::kCachedTexts) cache.clear();
        std::shared_ptr<const CompiledFormula> compiled;
        if (std::optional<CompiledFormula> made = CompiledFormula::Compile(text))
            compiled = std::make_shared<const CompiledFormula>(std::move(*made));
        found = cache.emplace(std::string(text), std::move(compiled)).first;
    }
    return found->second;
}

}  // namespace

std::shared_ptr<const CompiledFormula> SharedFormula(std::string_view text)
{
    return CacheEntry(text);
}

const CompiledFormula* CachedFormula(std::string_view text)
{
    return CacheEntry(text).get();
}

std::optional<double> EvaluateExpression(std::string_view text, const FormulaScope& scope)
{
    const CompiledFormula* formula = CachedFormula(text);
    if (formula == nullptr) return std::nullopt;
    return formula->Evaluate(scope);
}

}  // namespace lib3d
