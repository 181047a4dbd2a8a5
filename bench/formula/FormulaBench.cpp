// Evaluations per second of typical template formulas over a 20-variable list: by text as the
// passes call them (each text compiled once per thread, the names looked up each time) and as
// a compiled formula with its variables bound once. muparser runs the same formulas beside
// them, parsing the text each time and parsing it once.
#include "lib3d/formula/FormulaParser.h"
#include "lib3d/formula/SizeFormula.h"

#include <benchmark/benchmark.h>

#ifdef QUVA_HAVE_MUPARSER
#include <muParser.h>
#endif

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

// The size and frame variables of a typical cabinet template, W, H and D first.
constexpr std::size_t kVarCount = 20;
constexpr std::array<const char*, kVarCount> kNames{
    "W", "H", "D", "TH", "DH", "BH", "GH", "LH", "SH", "MT",
    "BT", "DG", "HG", "JT", "QT", "TB", "DB", "TL", "TR", "VW"};

std::array<double, kVarCount> Values()
{
    std::array<double, kVarCount> values{};
    for (std::size_t i = 0; i < kVarCount; ++i) values[i] = 18.0 + 37.0 * static_cast<double>(i);
    values[0] = 1200;  // W
    values[1] = 2000;  // H
    values[2] = 560;   // D
    return values;
}

lib3d::TemplateVarList MakeVars()
{
    lib3d::TemplateVarList vars;
    const std::array<double, kVarCount> values = Values();
    for (std::size_t i = 0; i < kVarCount; ++i) vars.AddVar(kNames[i], kNames[i], "", values[i]);
    return vars;
}

constexpr std::array<const char*, 3> kTemplateFormulas{"W-TL-TR", "(W-VW*3)/2", "if(W>900,2,1)*H/3"};
// The template formulas in muparser's words (its ternary for if()).
constexpr std::array<const char*, 3> kTemplateFormulasMu{"W-TL-TR", "(W-VW*3)/2", "(W>900?2:1)*H/3"};

// What both evaluators read alike: no if(), no "^" (muparser takes it right-associative).
constexpr std::array<const char*, 3> kArithmetic{"W-TL-TR", "(W-VW*3)/2", "H-DB-DH-TB+max(D,600)/2"};

void Report(benchmark::State& state, const char* formula)
{
    state.SetLabel(formula);
    const auto evaluations = static_cast<double>(state.iterations());
    state.counters["evals/s"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
}

void EvaluateOurs(benchmark::State& state, const char* formula)
{
    const lib3d::TemplateVarList vars = MakeVars();
    double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib3d::EvaluateFormula(formula, vars, value));
        benchmark::DoNotOptimize(value);
    }
    Report(state, formula);
}

void BM_EvaluateFormula_Template(benchmark::State& state)
{
    EvaluateOurs(state, kTemplateFormulas[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_EvaluateFormula_Template)->DenseRange(0, kTemplateFormulas.size() - 1);

void BM_EvaluateFormula_Arithmetic(benchmark::State& state)
{
    EvaluateOurs(state, kArithmetic[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_EvaluateFormula_Arithmetic)->DenseRange(0, kArithmetic.size() - 1);

// Compiled once, its names bound to the list's values once: what muparser's parse-once measures.
void EvaluateCompiled(benchmark::State& state, const char* formula)
{
    const lib3d::TemplateVarList vars = MakeVars();
    const std::optional<lib3d::CompiledFormula> compiled = lib3d::CompiledFormula::Compile(formula);
    if (!compiled) {
        state.SkipWithError("the formula does not parse");
        return;
    }
    std::vector<const double*> values;
    for (const std::string& name : compiled->Names()) {
        const int i = vars.FindVar(name);
        values.push_back(i < 0 ? nullptr : &vars[static_cast<std::size_t>(i)].Value);
    }
    for (auto _ : state) benchmark::DoNotOptimize(compiled->Evaluate(values));
    Report(state, formula);
}

void BM_CompiledFormula_Template(benchmark::State& state)
{
    EvaluateCompiled(state, kTemplateFormulas[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_CompiledFormula_Template)->DenseRange(0, kTemplateFormulas.size() - 1);

void BM_CompiledFormula_Arithmetic(benchmark::State& state)
{
    EvaluateCompiled(state, kArithmetic[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_CompiledFormula_Arithmetic)->DenseRange(0, kArithmetic.size() - 1);

#ifdef QUVA_HAVE_MUPARSER
void DefineVars(mu::Parser& parser, std::array<double, kVarCount>& values)
{
    for (std::size_t i = 0; i < kVarCount; ++i) parser.DefineVar(kNames[i], &values[i]);
}

// A new parser with every variable defined for each formula: the work each evaluation of
// the passes asks for.
void BM_MuParser_FreshParser(benchmark::State& state)
{
    const char* formula = kArithmetic[static_cast<std::size_t>(state.range(0))];
    std::array<double, kVarCount> values = Values();
    for (auto _ : state) {
        mu::Parser parser;
        DefineVars(parser, values);
        parser.SetExpr(formula);
        benchmark::DoNotOptimize(parser.Eval());
    }
    Report(state, formula);
}
BENCHMARK(BM_MuParser_FreshParser)->DenseRange(0, kArithmetic.size() - 1);

// One parser whose variables stay defined; only the text is parsed again.
void BM_MuParser_SetExprEach(benchmark::State& state)
{
    const char* formula = kArithmetic[static_cast<std::size_t>(state.range(0))];
    std::array<double, kVarCount> values = Values();
    mu::Parser parser;
    DefineVars(parser, values);
    for (auto _ : state) {
        parser.SetExpr(formula);
        benchmark::DoNotOptimize(parser.Eval());
    }
    Report(state, formula);
}
BENCHMARK(BM_MuParser_SetExprEach)->DenseRange(0, kArithmetic.size() - 1);

// Parsed once, evaluated again and again.
void MuParserParseOnce(benchmark::State& state, const char* formula)
{
    std::array<double, kVarCount> values = Values();
    mu::Parser parser;
    DefineVars(parser, values);
    parser.SetExpr(formula);
    for (auto _ : state) benchmark::DoNotOptimize(parser.Eval());
    Report(state, formula);
}

void BM_MuParser_ParseOnce_Template(benchmark::State& state)
{
    MuParserParseOnce(state, kTemplateFormulasMu[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_MuParser_ParseOnce_Template)->DenseRange(0, kTemplateFormulasMu.size() - 1);

void BM_MuParser_ParseOnce_Arithmetic(benchmark::State& state)
{
    MuParserParseOnce(state, kArithmetic[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_MuParser_ParseOnce_Arithmetic)->DenseRange(0, kArithmetic.size() - 1);
#endif

}  // namespace

BENCHMARK_MAIN();
