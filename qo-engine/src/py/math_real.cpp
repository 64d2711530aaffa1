// math_call: the math module's functions by name. The real functions share
// one path (convert to a double, check the domain, apply, check the result);
// logarithms, gamma, the tests and the integer roundings have their own.
//
//   math_call -> find_real -> call_real (domain, function, result check)
//             -> find_special -> math_log / math_gamma / math_to_integer / ...
#include <cmath>
#include <string>
#include <string_view>

#include "qo/core/math_kernels.h"
#include "py/math_constants.h"
#include "py/math_functions.h"
#include "qo/py/math_module.h"

namespace qo {

using namespace math_detail;

// Kept outside the unnamed namespace because the gamma and logarithm sources raise the same error.
PyError math_domain_error() { return PyError::value("math domain error"); }

namespace {

// Arguments a real function accepts; NaN is accepted unless said otherwise.
enum class Domain {
    Any,
    NotNegative,    // sqrt: -0.0 included
    AboveMinusOne,  // log1p
    NotInfinite,    // sin, cos, tan
    ClosedUnit,     // asin, acos: [-1, 1], NaN refused
    NotBelowOne,    // acosh
    OpenUnit,       // atanh: (-1, 1)
};

// The negated comparisons decide what happens to NaN: every comparison with it is false, so !(x <
// 0.0) lets it through, while the plain form of ClosedUnit refuses it. Rewriting !(x < 1.0) as x
// >= 1.0 would start rejecting NaN.
bool in_domain(Domain d, double x) {
    switch (d) {
        case Domain::Any: return true;
        case Domain::NotNegative: return !(x < 0.0);
        case Domain::AboveMinusOne: return !(x <= -1.0);
        // The sine of an infinity is NaN, and the rows using this domain have no result check, so
        // the infinity has to be stopped here.
        case Domain::NotInfinite: return !std::isinf(x);
        case Domain::ClosedUnit: return x >= -1.0 && x <= 1.0;
        case Domain::NotBelowOne: return !(x < 1.0);
        case Domain::OpenUnit: return !(x <= -1.0 || x >= 1.0);
    }
    return false;
}

// Whether a finite argument's NaN or infinite result is an error.
enum class Check { None, Result };

// One row of the table: domain is tested before fn runs, and check says whether its result is
// tested afterwards.
struct RealFunction {
    std::string_view name;
    Domain domain;
    double (*fn)(double);
    Check check;
};

// These wrappers give the table plain double(double) functions, where the std names are overload
// sets.
double c_sqrt(double x) { return std::sqrt(x); }
double c_sin(double x) { return std::sin(x); }
double c_cos(double x) { return std::cos(x); }
double c_tan(double x) { return std::tan(x); }
double c_asin(double x) { return std::asin(x); }
double c_acos(double x) { return std::acos(x); }
double c_atan(double x) { return std::atan(x); }
double c_asinh(double x) { return std::asinh(x); }
double c_acosh(double x) { return std::acosh(x); }
double c_atanh(double x) { return std::atanh(x); }
double c_fabs(double x) { return std::fabs(x); }
double c_erf(double x) { return std::erf(x); }
double c_erfc(double x) { return std::erfc(x); }
double to_radians(double x) { return x * radians_per_degree; }
double to_degrees(double x) { return x * degrees_per_radian; }

// Check::Result marks the functions that can overflow on a finite argument: exp(1000) gives
// infinity, which is reported as an overflow. Rows with Check::None return whatever fn gives, so
// for them the domain is the only guard.
constexpr RealFunction kRealFunctions[] = {
    {"sqrt", Domain::NotNegative, c_sqrt, Check::None},
    {"exp", Domain::Any, kernel::exp, Check::Result},
    {"expm1", Domain::Any, kernel::expm1, Check::Result},
    {"log1p", Domain::AboveMinusOne, kernel::log1p, Check::None},
    {"sin", Domain::NotInfinite, c_sin, Check::None},
    {"cos", Domain::NotInfinite, c_cos, Check::None},
    {"tan", Domain::NotInfinite, c_tan, Check::None},
    {"asin", Domain::ClosedUnit, c_asin, Check::None},
    {"acos", Domain::ClosedUnit, c_acos, Check::None},
    {"atan", Domain::Any, c_atan, Check::None},
    {"sinh", Domain::Any, kernel::sinh, Check::Result},
    {"cosh", Domain::Any, kernel::cosh, Check::Result},
    {"tanh", Domain::Any, kernel::tanh, Check::None},
    {"asinh", Domain::Any, c_asinh, Check::None},
    {"acosh", Domain::NotBelowOne, c_acosh, Check::None},
    {"atanh", Domain::OpenUnit, c_atanh, Check::None},
    {"fabs", Domain::Any, c_fabs, Check::None},
    {"erf", Domain::Any, c_erf, Check::None},
    {"erfc", Domain::Any, c_erfc, Check::None},
    {"radians", Domain::Any, to_radians, Check::None},
    {"degrees", Domain::Any, to_degrees, Check::None},
};

// A NaN from a finite argument is outside the domain; an infinity from a
// finite argument is a range error.
Result<PyValue> check_float_result(double x, double r) {
    // The test is on the argument, not the result: exp(inf) = inf is a correct answer and passes,
    // as does NaN for a NaN argument.
    if (std::isfinite(x)) {
        if (std::isnan(r)) return fail(math_domain_error());
        if (std::isinf(r)) return fail(PyError::overflow());
    }
    return PyValue::from_f64(r);
}

// The domain is tested on the converted double, so an integer or Fraction is judged after
// rounding. fn runs only on accepted arguments.
Result<PyValue> call_real(const RealFunction& f, const PyValue& v) {
    QO_TRY(double x, v.to_f64());
    if (!in_domain(f.domain, x)) return fail(math_domain_error());
    double r = f.fn(x);
    if (f.check == Check::Result) return check_float_result(x, r);
    return PyValue::from_f64(r);
}

// Wraps a double in a PyValue and passes a failure on with its original error, so gamma's domain
// and overflow errors stay distinct.
Result<PyValue> float_result(Result<double> r) {
    if (!r) return fail(std::move(r).error());
    return PyValue::from_f64(*r);
}

// With the test as a template argument, each instantiation is an ordinary function whose address
// fits SpecialFunction::call. There is no domain check, since NaN and infinities are the values
// being asked about.
template <bool (*Test)(double)>
Result<PyValue> float_test(const PyValue& v) {
    QO_TRY(double x, v.to_f64());
    return PyValue::from_bool(Test(x));
}

bool is_nan(double x) { return std::isnan(x); }
bool is_inf(double x) { return std::isinf(x); }
bool is_finite(double x) { return std::isfinite(x); }

// call receives the PyValue rather than a double because log needs the full BigInt, and floor,
// ceil and trunc need the exact integer or Fraction.
struct SpecialFunction {
    std::string_view name;
    Result<PyValue> (*call)(const PyValue&);
};

// The lambdas capture nothing, so they convert to the plain function pointers that a constexpr
// table can hold.
constexpr SpecialFunction kSpecialFunctions[] = {
    {"log", [](const PyValue& v) { return math_log(LogBase::E, v); }},
    {"log2", [](const PyValue& v) { return math_log(LogBase::Two, v); }},
    {"log10", [](const PyValue& v) { return math_log(LogBase::Ten, v); }},
    {"gamma",
     [](const PyValue& v) -> Result<PyValue> {
         // gamma works on doubles only, so an integer is converted first: 5 becomes 5.0, and
         // math_gamma answers 24 from its factorial table.
         QO_TRY(double x, v.to_f64());
         return float_result(math_gamma(x));
     }},
    {"lgamma",
     [](const PyValue& v) -> Result<PyValue> {
         QO_TRY(double x, v.to_f64());
         return float_result(math_lgamma(x));
     }},
    {"isnan", float_test<is_nan>},
    {"isinf", float_test<is_inf>},
    {"isfinite", float_test<is_finite>},
    {"floor", [](const PyValue& v) { return math_to_integer(IntRounding::Floor, v); }},
    {"ceil", [](const PyValue& v) { return math_to_integer(IntRounding::Ceil, v); }},
    {"trunc", [](const PyValue& v) { return math_to_integer(IntRounding::Trunc, v); }},
};

}  // namespace

// Both tables are searched in order by exact name. No name is in both, so the order does not
// affect the result; a name added to both would always take the real-function row.
Result<PyValue> math_call(std::string_view name, const PyValue& value) {
    for (const auto& f : kRealFunctions)
        if (f.name == name) return call_real(f, value);
    for (const auto& f : kSpecialFunctions)
        if (f.name == name) return f.call(value);
    // An unknown name fails without the value being converted or examined.
    return fail(PyError::unsupported("math." + std::string(name)));
}

}  // namespace qo
