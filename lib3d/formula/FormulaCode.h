// The compiled form of a size formula: a postfix program over a value stack, shared by the
// compiler (FormulaParser.cpp) and the evaluator (FormulaProgram.cpp).
#pragma once

#include <cstdint>

namespace lib3d::formula {

enum class BinaryOp : unsigned char {
    None, Or, And, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    Add, Subtract, Multiply, Divide, Modulo, Power
};

enum class Function : unsigned char {
    Sin, Cos, Tan, Asin, Acos, Atan, Sinh, Cosh, Tanh, Sqrt, Abs, Ceil, Floor, Round, Log, Log10,
    Fact, IsNaN, IsFinite, Min, Max, Avg, Sum, If, Rand, Hex, Bin
};

enum class OpCode : unsigned char {
    Constant,  // pushes `value`
    Variable,  // pushes the value of name number `slot`
    Negate,
    Not,
    Binary,    // pops b, then a; pushes a op b
    BinaryVariable,  // the top a becomes a op (the value of name number `slot`)
    BinaryConstant,  // the top a becomes a op `value`
    Call,      // pops `slot` arguments (the first deepest); pushes the function's value
    If,        // pops c, a, b; pushes c != 0 ? a : b
    // The four arithmetic operators of Binary, BinaryVariable and BinaryConstant with the
    // operator in the code: one dispatch per step for the formulas templates are made of.
    Add, Subtract, Multiply, Divide,
    AddVariable, SubtractVariable, MultiplyVariable, DivideVariable,
    AddConstant, SubtractConstant, MultiplyConstant, DivideConstant,
    // Variable and the ...Constant step after it as one: pushes the value of name number
    // `slot` op `value` ("VW*3", "H-18").
    VariableAddConstant, VariableSubtractConstant, VariableMultiplyConstant, VariableDivideConstant,
    // min and max of two, the usual calls of templates, as steps of their own: Min and Max pop
    // a and make the top min(a, top); ...Constant make it min(top, `value`).
    Min, Max, MinConstant, MaxConstant,
};

struct Instruction {
    OpCode code = OpCode::Constant;
    BinaryOp op = BinaryOp::None;
    Function function = Function::Sin;
    std::uint32_t slot = 0;  // Variable: the name; Call: the argument count
    double value = 0.0;
};

}  // namespace lib3d::formula
