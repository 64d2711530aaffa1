// Tests of the built-in functions.
#include "qo/py/builtins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "arith_test_support.h"
#include "qo/py/work_limit.h"
#include "sym/big_integer.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;

// The call in `got` runs while the table is being built, so the rows of one table have run in
// order before the first is compared. Values and errors meet in one text form: a value reads
// "int:1", an error "Type: object is not iterable".
struct Case {
    const char* what;
    Result<PyValue> got;
    std::string want;  // describe() of the value or error
};

// Failures are reported at the line of this loop, not at the row, so the label in `what` is what
// identifies the row. EXPECT lets the remaining rows be checked after a mismatch.
void expect_cases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(describe(c.got), c.want) << c.what;
}

// A key function that counts its calls; `fn` maps an item to its key.
struct CountingKey {
    // The counter is on the heap and shared with the closure, so calls made through copies of
    // `value` add to the number the test reads.
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    PyValue value;
    explicit CountingKey(std::function<PyResult(const PyValue&)> fn) {
        // Capturing the member directly would capture `this` and tie the closure to the address of
        // this struct. The local copy gives the closure its own share of the counter.
        auto counter = calls;
        value = PyValue::new_function([counter, fn](std::span<const PyValue> args) -> PyResult {
            // The count rises before `fn` runs, so a call that ends in an error is counted too.
            ++*counter;
            // The argument is read without a size check, so the caller has to pass at least one.
            return fn(args[0]);
        });
    }
};

// With one key for all items everything ties, and the result then shows which of equal items comes
// first. The argument is ignored, so items of any kind will do.
PyValue const_key() {
    return PyValue::new_function([](std::span<const PyValue>) -> PyResult { return int_(0); });
}

ValueVec floats(std::initializer_list<double> xs) {
    ValueVec out;
    for (double x : xs) out.push_back(float_(x));
    return out;
}

// ---------------------------------------------------------------------------
// set and dict

TEST(BuiltinsContainers, SetAndDict) {
    // 1, 1.0 and True are equal, so the kind left in the result tells which one was kept: the set
    // holds int:1 and int:2 from four items. A dict treats the two halves of a pair differently:
    // for (1, 'a') and (1.0, 'b') the first key stays and the last value wins, giving int:1 = 'b'.
    // The expected texts also fix the insertion order.
    expect_cases({
        {"first of equal items stays", builtin_set(list({int_(1), float_(1.0), boolean(true), int_(2)})),
         "set:{int:1,int:2}"},
        {"characters of a text", builtin_set(str("abca")), "set:{str:'a',str:'b',str:'c'}"},
        {"not iterable", builtin_set(int_(5)), "Type: object is not iterable"},
        {"later value wins", builtin_dict(list({tuple({str("a"), int_(1)}), tuple({str("a"), int_(2)})})),
         "dict:{str:'a'=int:2}"},
        {"two-character text is a pair", builtin_dict(list({str("xy")})), "dict:{str:'x'=str:'y'}"},
        {"element of three", builtin_dict(list({tuple({int_(1), int_(2), int_(3)})})),
         "Value: dictionary update sequence element has the wrong length"},
        {"element not iterable", builtin_dict(list({int_(1)})), "Type: object is not iterable"},
        {"argument not iterable", builtin_dict(none()), "Type: object is not iterable"},
        {"keys of equal value meet", builtin_dict(list({tuple({int_(1), str("a")}), tuple({float_(1.0), str("b")})})),
         "dict:{int:1=str:'b'}"},
    });
}

// The keyword pairs are applied after the copy and in their own order. From a=1, b=2, the pair c=3
// goes to the end, then a=9 overwrites the first entry where it stands.
TEST(BuiltinsContainers, DictCopiesADictThenKeywordPairs) {
    const PyValue source = dict({{str("a"), int_(1)}, {str("b"), int_(2)}});
    const std::pair<PyValue, PyValue> pairs[] = {{str("c"), int_(3)}, {str("a"), int_(9)}};
    auto d = builtin_dict(source, pairs);
    ASSERT_TRUE(d);
    // A replaced key keeps its place; a new one is appended.
    EXPECT_EQ(describe(*d), "dict:{str:'a'=int:9,str:'b'=int:2,str:'c'=int:3}");
    // Overwriting `a` in the result must not reach the argument, which would show here as int:9.
    EXPECT_EQ(describe(source), "dict:{str:'a'=int:1,str:'b'=int:2}");
    // Equal contents would not reveal a result that shares its object with the argument, so
    // identity is compared as well.
    EXPECT_NE(d->object(), source.object());
}

// ---------------------------------------------------------------------------
// zip, enumerate, min, max

TEST(BuiltinsIter, ZipAndEnumerate) {
    // Three items against the two characters of "ab" give two tuples, and the 3 is dropped.
    // Against an empty list nothing is left, whichever argument is the longer.
    const PyValue abc = list({int_(1), int_(2), int_(3)});
    const PyValue three_and_empty[] = {abc, list({})};
    const PyValue three_and_text[] = {abc, str("ab")};
    const PyValue bad[] = {abc, int_(1), none()};
    expect_cases({
        {"no arguments", builtin_zip({}), "list:[]"},
        {"shortest decides", builtin_zip(three_and_empty), "list:[]"},
        {"list with text", builtin_zip(three_and_text), "list:[tuple:(int:1,str:'a'),tuple:(int:2,str:'b')]"},
        {"first failing argument", builtin_zip(bad), "Type: object is not iterable"},
        {"enumerate a text", builtin_enumerate(str("ab")), "list:[tuple:(int:0,str:'a'),tuple:(int:1,str:'b')]"},
        {"enumerate a dict's keys", builtin_enumerate(dict({{str("k"), int_(1)}})), "list:[tuple:(int:0,str:'k')]"},
        {"enumerate not iterable", builtin_enumerate(float_(1.0)), "Type: object is not iterable"},
    });
}

// The length of the span selects the meaning. Two or more arguments are compared with each other,
// while a single one is taken as an iterable whose items are compared. That is why `empty` is an
// array holding one empty list, and why the lone int 4 fails as not iterable.
TEST(BuiltinsIter, MinMax) {
    const PyValue three[] = {int_(3), int_(1), int_(2)};
    // 1 and 1.0 compare equal, so the int or float in the answer shows that the earlier one was
    // kept. The two arrays hold the pair in opposite order, one for max and one for min.
    const PyValue int_then_float[] = {int_(1), float_(1.0)};
    const PyValue float_then_int[] = {float_(1.0), int_(1)};
    const PyValue empty[] = {list({})};
    const PyValue mixed[] = {list({int_(1), str("a")})};
    const PyValue not_iterable[] = {int_(4)};
    // The greatest value comes twice in the middle and the least comes last, so a scan that stops
    // early gives a wrong minimum.
    const PyValue one_list[] = {list({int_(2), int_(7), int_(7), int_(-1)})};
    expect_cases({
        {"min of arguments", builtin_minmax(three, false), "int:1"},
        {"max of arguments", builtin_minmax(three, true), "int:3"},
        {"first of equal maxima", builtin_minmax(int_then_float, true), "int:1"},
        {"first of equal minima", builtin_minmax(float_then_int, false), "float:1"},
        {"max over one iterable", builtin_minmax(one_list, true), "int:7"},
        {"min over one iterable", builtin_minmax(one_list, false), "int:-1"},
        {"max of nothing", builtin_minmax(empty, true), "Value: max() arg is an empty sequence"},
        {"min of nothing", builtin_minmax(empty, false), "Value: min() arg is an empty sequence"},
        {"comparison fails", builtin_minmax(mixed, true), "Type: '<' not supported"},
        {"single argument not iterable", builtin_minmax(not_iterable, false), "Type: object is not iterable"},
    });
}

// The first item is taken as the best so far without a comparison, so n items cost n - 1 steps:
// here 3 items and 2 steps.
TEST(BuiltinsIter, MinMaxCountOneStepPerComparison) {
    const PyValue three[] = {int_(3), int_(1), int_(2)};
    // The counter carries on from earlier work, so the difference is compared and not the total.
    const uint64_t before = work_steps();
    ASSERT_TRUE(builtin_minmax(three, true));
    EXPECT_EQ(work_steps() - before, 2u);
}

// The keys are -3, -1, -5 and -1. The greatest is -1, first reached at the item 1, and the answer
// is that item and not its key. Four calls for four items show that the key of the current best is
// kept and not computed again.
TEST(BuiltinsIter, MaxWithKey) {
    CountingKey negate([](const PyValue& v) -> PyResult { return int_(-v.as_int()); });
    auto best = builtin_minmax_key(list({int_(3), int_(1), int_(5), int_(1)}), negate.value);
    EXPECT_EQ(describe(best), "int:1");
    EXPECT_EQ(*negate.calls, 4);

    // The first item with the greatest key wins.
    auto first = builtin_minmax_key(list({str("a"), str("b"), str("c")}), const_key());
    // The two equal items above look alike and cannot show which one won. Three distinct texts
    // under one constant key can.
    EXPECT_EQ(describe(first), "str:'a'");

    // This key function fails on its first call, and its error has to come back unchanged in place
    // of a result.
    const PyValue failing = PyValue::new_function(
        [](std::span<const PyValue>) -> PyResult { return fail(PyError::value("boom")); });
    // The int 1 serves as a key that cannot be called. With items it is a Type error, but with an
    // empty list the empty-sequence error comes instead, so the key is not looked at until there
    // is an item. The last row returns the items themselves as keys, so the failure comes from
    // comparing 1 with 'x'.
    expect_cases({
        {"key not a function", builtin_minmax_key(list({int_(1), int_(2)}), int_(1)), "Type: object is not callable"},
        {"empty: key never examined", builtin_minmax_key(list({}), int_(1)),
         "Value: max() arg is an empty sequence"},
        {"key fails", builtin_minmax_key(list({int_(1)}), failing), "Value: boom"},
        {"keys do not compare",
         builtin_minmax_key(list({int_(1), str("x")}),
                            PyValue::new_function([](std::span<const PyValue> a) -> PyResult { return a[0]; })),
         "Type: '<' not supported"},
    });
}

// ---------------------------------------------------------------------------
// sorted

TEST(BuiltinsSorted, OrderTiesAndErrors) {
    // Reversing differs with and without a key. For the equal items 1 and True, the plain reverse
    // sort gives True, 1, the mirror image of the ascending result, while the keyed one keeps the
    // input order 1, True. Code that merges the two paths would break one of these rows. As with
    // max, a key that is not a function goes unnoticed when the list is empty.
    expect_cases({
        {"numbers", builtin_sorted(list({int_(3), float_(1.5), int_(2), boolean(false)}), false),
         "list:[bool:False,float:1.5,int:2,int:3]"},
        {"texts by code point", builtin_sorted(str("cab"), true), "list:[str:'c',str:'b',str:'a']"},
        {"ties keep input order", builtin_sorted(list({int_(1), boolean(true)}), false),
         "list:[int:1,bool:True]"},
        {"reverse reverses ties", builtin_sorted(list({int_(1), boolean(true)}), true),
         "list:[bool:True,int:1]"},
        {"keyed reverse keeps ties", builtin_sorted_key(list({int_(1), boolean(true)}), const_key(), true),
         "list:[int:1,bool:True]"},
        {"mixed kinds fail", builtin_sorted(list({int_(3), str("a"), int_(1)}), false),
         "Type: '<' not supported"},
        {"nan fails", builtin_sorted(list({float_(1.0), float_(nan())}), false), "Unsupported: nan"},
        {"empty with any key", builtin_sorted_key(list({}), int_(3), false), "list:[]"},
        {"key not a function", builtin_sorted_key(list({int_(1)}), int_(3), false),
         "Type: object is not callable"},
        {"not iterable", builtin_sorted(none(), false), "Type: object is not iterable"},
    });
}

// Keys are computed in one pass over the input before the order is decided. The lengths 3, 1, 2, 1
// put 'a' before 'd', which tie and keep their input order.
TEST(BuiltinsSorted, KeyRunsOncePerItemAndItsErrorStopsThePass) {
    CountingKey by_length([](const PyValue& v) -> PyResult { return int_(static_cast<int64_t>(v.str().size())); });
    auto r = builtin_sorted_key(list({str("ccc"), str("a"), str("bb"), str("d")}), by_length.value, false);
    EXPECT_EQ(describe(r), "list:[str:'a',str:'d',str:'bb',str:'ccc']");
    // A sort that called the key inside its comparisons would need more than one call for some
    // items and exceed 4.
    EXPECT_EQ(*by_length.calls, 4);

    // The error comes at the second item, so the third must not reach the key function: two calls
    // in all, and the key's own error is the result.
    CountingKey fails_on_two([](const PyValue& v) -> PyResult {
        if (v.as_int() == 2) return fail(PyError::key("2"));
        return v;
    });
    auto e = builtin_sorted_key(list({int_(1), int_(2), int_(3)}), fails_on_two.value, false);
    EXPECT_EQ(describe(e), "Key: 2");
    EXPECT_EQ(*fails_on_two.calls, 2);
}

// Each item is a tuple of key and original position. 500 items share ten keys, so ties are
// plentiful, and the position tells apart items the key does not. The expected order is computed
// from the same random pairs, so the test does not depend on which numbers the distribution
// yields.
TEST(BuiltinsSorted, StableLikeStdStableSortAndCountsNoWork) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> key_of(0, 9);
    std::vector<std::pair<int, int>> pairs;  // (key, original position)
    ValueVec items;
    for (int i = 0; i < 500; ++i) {
        const int k = key_of(rng);
        pairs.emplace_back(k, i);
        items.push_back(tuple({int_(k), int_(i)}));
    }
    // The key is the first element alone. Were the whole tuple compared, the position would settle
    // the ties and stability would go untested.
    const PyValue first_of_tuple =
        PyValue::new_function([](std::span<const PyValue> a) -> PyResult { return a[0].tuple().items[0]; });
    for (bool reverse : {false, true}) {
        // Both directions start again from the insertion order; sorting the previous result would
        // change the order of the ties.
        auto expected = pairs;
        // For the reverse case the comparison is turned round and the result is not flipped
        // afterwards, so equal keys stay in input order. This is the tie rule of the keyed sort.
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return reverse ? a.first > b.first : a.first < b.first;
        });
        // Neither the 500 key calls nor the comparisons may add to the work counter, unlike the
        // comparisons of min and max.
        const uint64_t before = work_steps();
        auto r = builtin_sorted_key(list(items), first_of_tuple, reverse);
        EXPECT_EQ(work_steps(), before);
        ASSERT_TRUE(r);
        const ValueVec& got = r->list().items;
        // The sizes have to agree before the loop below indexes both sequences by the same i.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i].tuple().items[1].as_int(), expected[i].second) << "reverse " << reverse << " at " << i;
    }
}

TEST(BuiltinsSorted, FailingComparisonsAnywhereAreReportedSafely) {
    // NaN keys fail against everything, strings fail against numbers: the
    // comparison answers are inconsistent, yet the sort ends and reports.
    std::mt19937 rng(11);
    // Odd rounds sort in reverse, so both directions meet the failing comparisons.
    for (int round = 0; round < 20; ++round) {
        ValueVec items;
        for (int i = 0; i < 200; ++i) {
            // About one item in ten is NaN and one in ten a text, the rest small integers. The
            // seed is fixed, and the raw generator output is the same with each standard library,
            // so the lists repeat exactly from run to run.
            const int pick = static_cast<int>(rng() % 10);
            if (pick == 0) items.push_back(float_(nan()));
            else if (pick == 1) items.push_back(str("s"));
            else items.push_back(int_(static_cast<int64_t>(rng() % 50)));
        }
        auto r = builtin_sorted(list(items), round % 2 == 1);
        ASSERT_FALSE(r);
        // Which failing pair is met first depends on the order in which the sort compares, so
        // either kind of error is accepted.
        EXPECT_TRUE(r.error().kind == ErrorKind::Type || r.error().kind == ErrorKind::Unsupported);
    }
}

// ---------------------------------------------------------------------------
// sum

TEST(BuiltinsSum, Paths) {
    // Adding 0.1 ten times with plain double additions gives 0.9999999999999999. The expected 1
    // therefore needs the rounding errors to be carried along.
    ValueVec tenths(10, float_(0.1));
    // The start value and the items together decide the path. Integers stay exact: 2^70 + 4 ends
    // in 428 where 2^70 ends in 424. A bool start turns the sum into a float, True + 1 + 2 = 4.0,
    // but comes back untouched when there is nothing to add. A float total may overflow to
    // infinity, whereas an integer too large for a double is an Overflow error once a float has
    // come before it.
    expect_cases({
        {"empty", builtin_sum(list({})), "int:0"},
        {"exact big integers", builtin_sum(list({int_(1), big(pow2(70)), int_(3)})), "bigint:1180591620717411303428"},
        {"compensated floats", builtin_sum(list(tenths)), "float:1"},
        {"int then float", builtin_sum(list({int_(1), float_(2.5)})), "float:3.5"},
        {"bool start gives a float", builtin_sum(list({int_(1), int_(2)}), boolean(true)), "float:4"},
        {"bool start, nothing to add", builtin_sum(list({}), boolean(true)), "bool:True"},
        {"lists concatenate", builtin_sum(list({list({int_(1)}), list({int_(2)})}), list({})),
         "list:[int:1,int:2]"},
        {"texts concatenate", builtin_sum(list({str("a"), str("b")}), str("")), "str:'ab'"},
        {"text among numbers", builtin_sum(list({int_(1), str("a")})), "Type: unsupported operand for +"},
        {"int start with text items", builtin_sum(list({str("a")})), "Type: unsupported operand for +"},
        {"fractions stay exact", builtin_sum(list({frac(1, 3), frac(2, 3)})), "fraction:1/1"},
        {"bigint beyond doubles", builtin_sum(list({float_(1.0), big(pow2(1024))})), "Overflow"},
        {"overflow to infinity", builtin_sum(list(floats({1e308, 1e308}))), "float:inf"},
        {"not iterable", builtin_sum(int_(3)), "Type: object is not iterable"},
    });
}

// The sum starts from 0, so three integers cost three additions, one more than the comparisons max
// needs for three items.
TEST(BuiltinsSum, CountsOneStepPerAdd) {
    uint64_t before = work_steps();
    ASSERT_TRUE(builtin_sum(list({int_(1), int_(2), int_(3)})));
    EXPECT_EQ(work_steps() - before, 3u);
    before = work_steps();
    ASSERT_TRUE(builtin_sum(list({int_(1), float_(2.0), float_(3.0)})));
    EXPECT_EQ(work_steps() - before, 1u);  // only the integer prefix goes through add
}

// The limits are set relative to the current count and one step short of the need: the sum takes 3
// steps and gets 2, the maximum takes 2 and gets 1.
TEST(BuiltinsSum, WorkLimitStopsSumAndMax) {
    const PyValue three = list({int_(1), int_(2), int_(3)});
    const PyValue one_list[] = {three};
    set_work_limit(work_steps() + 2);
    EXPECT_EQ(describe(builtin_sum(three)), "Unsupported: work limit");
    // The count is read again because the stopped sum may have moved it.
    set_work_limit(work_steps() + 1);
    EXPECT_EQ(describe(builtin_minmax(one_list, true)), "Unsupported: work limit");
    // The limit and its hit flag outlast this test, so both are put back; a limit left in place
    // would stop the work of later tests.
    set_work_limit(std::numeric_limits<uint64_t>::max());
    set_work_limit_hit(false);
}

// ---------------------------------------------------------------------------
// fsum

TEST(BuiltinsFsum, EdgeCases) {
    // Plain addition gives 0.9999999999999999 for these ten items too; fsum has to return the
    // exact sum rounded once.
    ValueVec tenths(10, float_(0.1));
    // For 1e-16, 1 and 1e16 the neighbouring doubles are 2 apart, so 1e16 + 1 is a tie that would
    // round to the even 1e16. The tiny 1e-16 lifts the sum above the tie, and the answer ends in
    // 2. Two times -1e308 would overflow, but with an infinity among the items the result is
    // infinity and no error. Two times 1e308 without one is an Overflow error here, where sum
    // returns infinity.
    expect_cases({
        {"tenths", math_fsum(list(tenths)), "float:1"},
        {"cancellation", math_fsum(list(floats({1e100, 1.0, -1e100}))), "float:1"},
        {"several cancellations", math_fsum(list(floats({1e100, 1.0, -1e100, 1e-100, 1e50, -1.0, -1e50}))),
         "float:1e-100"},
        {"half-even across partials", math_fsum(list(floats({1e-16, 1.0, 1e16}))), "float:10000000000000002"},
        {"empty", math_fsum(list({})), "float:0"},
        {"integers and fractions", math_fsum(list({int_(1), frac(1, 2), boolean(true)})), "float:2.5"},
        {"infinity absorbs finite items", math_fsum(list(floats({-1e308, inf(), 1.0, -1e308}))), "float:inf"},
        {"opposite infinities", math_fsum(list(floats({inf(), 1.0, -inf()}))), "Value: -inf + inf in fsum"},
        {"nan", math_fsum(list(floats({1.0, nan()}))), "float:nan"},
        {"finite overflow", math_fsum(list(floats({1e308, 1e308}))), "Overflow"},
        {"not a number", math_fsum(list({int_(1), str("a")})), "Type: a number is required"},
    });
}

// The reference is a sum of exact rationals that is rounded to a double once at the end.
TEST(BuiltinsFsum, MatchesTheExactSumRounded) {
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    for (int round = 0; round < 300; ++round) {
        ValueVec items;
        BigRational exact;
        // The count runs from 1 to 40, which leaves the empty list to the table above.
        const int n = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            // The exponents span 120 powers of two while a double holds 53 bits, so small items
            // would be lost in a plain running sum.
            double x = std::ldexp(mantissa(rng), exponent(rng));
            // About a quarter of the items negate an earlier one, which wipes out leading digits
            // and makes the small remainders count. The test on i comes first because there is
            // nothing to pick from, and the remainder by zero would be undefined, while `items` is
            // empty.
            if (i > 0 && rng() % 4 == 0) x = -items[rng() % items.size()].as_float();  // force cancellation
            items.push_back(float_(x));
            exact = BigRational::add(exact, *float_to_ratio(x));
        }
        auto r = math_fsum(list(items));
        ASSERT_TRUE(r);
        // The comparison is exact, with no tolerance, since a correctly rounded sum has just one
        // value. 0 and -0 pass as equal.
        EXPECT_EQ(r->as_float(), exact.to_double()) << "round " << round;
    }
}

// ---------------------------------------------------------------------------
// int and float

mpz_class max64() { return bigint_from_i64(INT64_MAX); }

// Gives n digits with the value 10^(n - 1); digits_text(3) is "100". n must be at least 1, as n -
// 1 wraps round for 0.
std::string digits_text(size_t n) { return "1" + std::string(n - 1, '0'); }

TEST(BuiltinsNumbers, IntOfText) {
    // An underscore must stand between two digits, and blanks are dropped at the ends but not
    // after the sign. The error message quotes the text as given, blanks included.
    // -9223372036854775808 is still an int although its magnitude does not fit in int64, and one
    // less becomes a bigint. Some literals are split in two because a hex escape would otherwise
    // swallow the digits that follow it.
    expect_cases({
        {"sign, blanks, underscores", builtin_int(str(" -1_000 ")), "int:-1000"},
        {"plus and leading zeros", builtin_int(str("+007")), "int:7"},
        {"unicode blanks", builtin_int(str("\xc2\xa0" "12\xe2\x80\x83")), "int:12"},
        {"big", builtin_int(str("-9223372036854775809")), "bigint:-9223372036854775809"},
        {"int64 minimum", builtin_int(str("-9223372036854775808")), "int:-9223372036854775808"},
        {"double underscore", builtin_int(str("1__0")), "Value: invalid literal for int() with base 10: '1__0'"},
        {"leading underscore", builtin_int(str("_1")), "Value: invalid literal for int() with base 10: '_1'"},
        {"trailing underscore", builtin_int(str("1_")), "Value: invalid literal for int() with base 10: '1_'"},
        {"sign alone", builtin_int(str("+")), "Value: invalid literal for int() with base 10: '+'"},
        {"empty", builtin_int(str("")), "Value: invalid literal for int() with base 10: ''"},
        {"two signs", builtin_int(str("--1")), "Value: invalid literal for int() with base 10: '--1'"},
        {"decimal point, untrimmed in message", builtin_int(str(" 1.5 ")),
         "Value: invalid literal for int() with base 10: ' 1.5 '"},
        {"non-ASCII digits", builtin_int(str("\xd9\xa1")), "Value: invalid literal for int() with base 10: '\xd9\xa1'"},
        {"blank between sign and digits", builtin_int(str("- 1")),
         "Value: invalid literal for int() with base 10: '- 1'"},
    });
    // 4300 digits is the most that is accepted, and the value is checked to be 10^4299.
    auto at_limit = builtin_int(str(digits_text(4300)));
    ASSERT_TRUE(at_limit);
    EXPECT_EQ(at_limit->bigint(), pow10(4299));
    // Underscores do not count as digits.
    std::string with_underscores = digits_text(4300);
    // The text is now 4301 characters long but still has 4300 digits, so it must pass. The next
    // check adds a real digit and must fail.
    with_underscores.insert(1, "_");
    EXPECT_TRUE(builtin_int(str(with_underscores)));
    EXPECT_EQ(describe(builtin_int(str(digits_text(4301)))),
              "Value: Exceeds the limit (4300 digits) for integer string conversion: value has 4301 digits; "
              "use sys.set_int_max_str_digits() to increase the limit");
}

TEST(BuiltinsNumbers, IntOfOtherKinds) {
    // The negative rows tell truncation from flooring: -2.9 gives -2 and -7/2 gives -3, where
    // flooring would give -3 and -4. Values that fit in 64 bits come back as int, larger ones as
    // bigint.
    expect_cases({
        {"bool", builtin_int(boolean(true)), "int:1"},
        {"bigint", builtin_int(big(pow2(64))), "bigint:18446744073709551616"},
        {"float toward zero", builtin_int(float_(-2.9)), "int:-2"},
        {"float 1e19", builtin_int(float_(1e19)), "bigint:10000000000000000000"},
        {"float nan", builtin_int(float_(nan())), "Value: cannot convert float NaN to integer"},
        {"float infinity", builtin_int(float_(-inf())), "Overflow"},
        {"fraction toward zero", builtin_int(frac(-7, 2)), "int:-3"},
        {"rational expression", builtin_int(expr_ratio(7, 2)), "int:3"},
        {"expression with a symbol", builtin_int(symbol("x")), "Type: Cannot convert expression to float"},
        {"none", builtin_int(none()), "Type: unsupported operand for int"},
        {"list", builtin_int(list({})), "Type: unsupported operand for int"},
    });
}

TEST(BuiltinsNumbers, IntFromFloatAndRangeProduct) {
    // Doubles just below 9.2e18 are 1024 apart, so the first row is the nearest one below the
    // switch. 2^63 is one more than the greatest int64 and must become a bigint, while -2^63 still
    // fits. Infinity is Unsupported here, whereas builtin_int reports it as Overflow.
    expect_cases({
        {"just below the switch", int_from_float(9.1999999999999990e18), "int:9199999999999998976"},
        {"at the switch", int_from_float(9.2e18), "int:9200000000000000000"},
        {"below int64", int_from_float(-9.3e18), "bigint:-9300000000000000000"},
        {"two to the 63", int_from_float(9223372036854775808.0), "bigint:9223372036854775808"},
        {"minus two to the 63", int_from_float(-9223372036854775808.0), "int:-9223372036854775808"},
        {"huge", int_from_float(0x1p1000), "bigint:" + pow2(1000).get_str()},
        {"not finite", int_from_float(inf()), "Unsupported: an integer beyond 64 bits"},
    });
    // A range whose start lies above its end is empty, and its product is 1.
    EXPECT_EQ(range_product(1, 0), 1);
    EXPECT_EQ(range_product(-3, 3), 0);
    // Five negative factors leave a negative product; the range before it contains 0 and so gives
    // 0.
    EXPECT_EQ(range_product(-5, -1), -120);
    mpz_class f40;
    // GMP's own factorial is the reference, and 40! is far beyond 64 bits.
    mpz_fac_ui(f40.get_mpz_t(), 40);
    EXPECT_EQ(range_product(1, 40), f40);
    // The range holds one number, the greatest int64, so a counter stepped past its end would
    // overflow.
    EXPECT_EQ(range_product(INT64_MAX, INT64_MAX), max64());
}

TEST(BuiltinsNumbers, FloatOfTextAndValues) {
    // Text out of range is no error: 1e400 becomes infinity and -1e-400 becomes -0 with its sign
    // kept, while an integer of 2^1024 is an Overflow error. The exponent may be longer than a
    // 64-bit integer can hold. With 400 zeros after the point, 1e401 brings the value back to
    // exactly 1, so neither digits nor exponent may be cut short. Underscores are accepted between
    // digits, not beside the point or the e.
    expect_cases({
        {"infinity in any case", builtin_float(str(" -Infinity ")), "float:-inf"},
        {"inf", builtin_float(str("iNf")), "float:inf"},
        {"nan", builtin_float(str("+NaN")), "float:nan"},
        {"underscores", builtin_float(str("1_000.2_5")), "float:1000.25"},
        {"exponent with underscores", builtin_float(str("1e1_0")), "float:1e+10"},
        {"point first", builtin_float(str(".5")), "float:0.5"},
        {"point last", builtin_float(str("5.")), "float:5"},
        {"negative zero", builtin_float(str("-0")), "float:-0"},
        {"subnormal", builtin_float(str("4.9e-324")), "float:5e-324"},
        {"overflow", builtin_float(str("1e400")), "float:inf"},
        {"underflow", builtin_float(str("-1e-400")), "float:-0"},
        {"huge exponent", builtin_float(str("0.0001e99999999999999999999999")), "float:inf"},
        {"many digits round correctly", builtin_float(str("0." + std::string(400, '0') + "1e401")), "float:1"},
        {"unicode blanks", builtin_float(str("\xe3\x80\x80" "2.5\n")), "float:2.5"},
        {"no exponent digits", builtin_float(str("1e")), "Value: could not convert string to float: '1e'"},
        {"point alone", builtin_float(str(".")), "Value: could not convert string to float: '.'"},
        {"underscore after point", builtin_float(str("1._5")), "Value: could not convert string to float: '1._5'"},
        {"underscore before point", builtin_float(str("1_.5")), "Value: could not convert string to float: '1_.5'"},
        {"underscore after e", builtin_float(str("1e_5")), "Value: could not convert string to float: '1e_5'"},
        {"hex", builtin_float(str("0x10")), "Value: could not convert string to float: '0x10'"},
        {"truncated word", builtin_float(str("infinit")), "Value: could not convert string to float: 'infinit'"},
        {"empty", builtin_float(str("")), "Value: could not convert string to float: ''"},
        {"fraction", builtin_float(frac(1, 4)), "float:0.25"},
        {"bool", builtin_float(boolean(true)), "float:1"},
        {"huge bigint", builtin_float(big(pow2(1024))), "Overflow"},
        {"none", builtin_float(none()), "Type: a number is required"},
    });
}

// ---------------------------------------------------------------------------
// Fraction and denominator

TEST(BuiltinsNumbers, FractionAndDenominator) {
    // An array of one is a conversion and an array of two a division, and the rules differ: a
    // float or a text is accepted alone but refused as numerator, and a float is refused as
    // denominator.
    const PyValue four_two[] = {int_(4), int_(2)};
    const PyValue by_zero[] = {int_(1), int_(0)};
    const PyValue float_num[] = {float_(1.5), int_(2)};
    const PyValue float_den[] = {int_(1), float_(2.0)};
    const PyValue fractions[] = {frac(1, 2), frac(1, 3)};
    const PyValue negative_den[] = {int_(3), int_(-6)};
    const PyValue text_num[] = {str("1"), float_(0.0)};
    const PyValue nan_arg[] = {float_(nan())};
    const PyValue inf_arg[] = {float_(inf())};
    const PyValue text_arg[] = {str(" -1.5e-3 ")};
    const PyValue ratio_text[] = {str("3/4")};
    const PyValue bad_text[] = {str("x")};
    const PyValue none_arg[] = {none()};
    const PyValue bool_arg[] = {boolean(true)};
    const PyValue tenth[] = {float_(0.1)};
    // Results are in lowest terms with the sign on the numerator, so 3 over -6 is -1/2 and -1.5e-3
    // is -3/2000. 4 over 2 stays the fraction 2/1 and does not become an int. The float 0.1 gives
    // the exact value of the double, with the denominator 2^55, and not 1/10.
    expect_cases({
        {"exact float", builtin_fraction(tenth), "fraction:3602879701896397/" + pow2(55).get_str()},
        {"whole stays a fraction", builtin_fraction(four_two), "fraction:2/1"},
        {"zero denominator", builtin_fraction(by_zero), "ZeroDivision"},
        {"float numerator", builtin_fraction(float_num), "Type: unsupported operand for Fraction"},
        {"float denominator", builtin_fraction(float_den), "Type: unsupported operand for Fraction"},
        {"numerator examined first", builtin_fraction(text_num), "Type: unsupported operand for Fraction"},
        {"fractions divide", builtin_fraction(fractions), "fraction:3/2"},
        {"sign moves up", builtin_fraction(negative_den), "fraction:-1/2"},
        {"nan", builtin_fraction(nan_arg), "Value: cannot convert NaN to integer ratio"},
        {"infinity", builtin_fraction(inf_arg), "Overflow"},
        {"decimal text", builtin_fraction(text_arg), "fraction:-3/2000"},
        {"ratio text", builtin_fraction(ratio_text), "fraction:3/4"},
        {"bad text", builtin_fraction(bad_text), "Value: Invalid literal for Fraction: 'x'"},
        {"none", builtin_fraction(none_arg), "Type: argument should be a string or a Rational instance"},
        {"bool", builtin_fraction(bool_arg), "fraction:1/1"},
        {"denominator of an int", denominator(int_(5)), "int:1"},
        {"denominator of a bool", denominator(boolean(false)), "int:1"},
        {"denominator of a fraction", denominator(frac(3, 4)), "int:4"},
        {"big denominator", denominator(PyValue::from_ratio(BigRational::from_big(1, pow2(70)))),
         "bigint:" + pow2(70).get_str()},
        {"denominator of a float", denominator(float_(0.5)), "Type: object has no attribute 'denominator'"},
    });
}

// ---------------------------------------------------------------------------
// factorial and comb

TEST(BuiltinsNumbers, Factorial) {
    // 20! is the last factorial that fits in int64, so 21! is the first bigint. A bool is refused
    // here, though comb takes one. The argument 200001 is the first one refused for size, and the
    // check below covers 200000, which is still computed.
    expect_cases({
        {"zero", math_factorial(int_(0)), "int:1"},
        {"one", math_factorial(int_(1)), "int:1"},
        {"largest in 64 bits", math_factorial(int_(20)), "int:2432902008176640000"},
        {"first big", math_factorial(int_(21)), "bigint:51090942171709440000"},
        {"bool refused", math_factorial(boolean(true)), "Type: factorial() only accepts integral values"},
        {"float refused", math_factorial(float_(3.0)), "Type: factorial() only accepts integral values"},
        {"bigint refused", math_factorial(big(pow2(64))), "Type: factorial() only accepts integral values"},
        {"negative", math_factorial(int_(-1)), "Value: factorial() not defined for negative values"},
        {"past the bound", math_factorial(int_(200001)), "Unsupported: an integer beyond 64 bits"},
    });
    auto at_bound = math_factorial(int_(200000));
    ASSERT_TRUE(at_bound);
    mpz_class expected;
    mpz_fac_ui(expected.get_mpz_t(), 200000);
    EXPECT_EQ(at_bound->bigint(), expected);
}

// The reference value comes from GMP's own binomial function, independent of math_comb.
mpz_class binomial(unsigned long n, unsigned long k) {
    mpz_class r;
    mpz_bin_uiui(r.get_mpz_t(), n, k);
    return r;
}

TEST(BuiltinsNumbers, Comb) {
    const PyValue huge_n = big(pow2(64));
    // With k = n the smaller of k and n - k is 0, which is why the largest n can be answered at
    // once. For 400002 over 200001 both are 200001, so taking the smaller does not help and the
    // call is refused. The k of 70000 is far below that, but the result would need about 3.4
    // million bits. 62 over 31 takes the exact path and still has to come back as an int. When
    // both arguments are bad, the error is the one for n.
    expect_cases({
        {"k above n", math_comb(int_(5), int_(7)), "int:0"},
        {"64-bit path", math_comb(int_(60), int_(30)), "int:118264581564861424"},
        {"exact path", math_comb(int_(100), int_(50)), "bigint:100891344545564193334812497256"},
        {"exact path back to an int", math_comb(int_(62), int_(31)), "int:465428353255261088"},
        {"bool argument", math_comb(int_(5), boolean(true)), "int:5"},
        {"k of zero", math_comb(int_(0), int_(0)), "int:1"},
        {"largest n, k = 1", math_comb(int_(INT64_MAX), int_(1)), "int:9223372036854775807"},
        {"largest n, k = n", math_comb(int_(INT64_MAX), int_(INT64_MAX)), "int:1"},
        {"largest n, k = 2", math_comb(int_(INT64_MAX), int_(2)),
         "bigint:" + mpz_class(max64() * (max64() - 1) / 2).get_str()},
        {"negative n first", math_comb(int_(-1), int_(-1)), "Value: n must be a non-negative integer"},
        {"negative k", math_comb(int_(3), int_(-1)), "Value: k must be a non-negative integer"},
        {"float", math_comb(float_(5.0), int_(2)), "Type: an integer is required"},
        {"bigint before a bad k", math_comb(huge_n, float_(1.0)), "Unsupported: an integer beyond 64 bits"},
        {"too many terms", math_comb(int_(400002), int_(200001)), "Unsupported: an integer beyond 64 bits"},
        {"too many bits", math_comb(int_(INT64_MAX), int_(70000)), "Unsupported: an integer beyond 64 bits"},
    });
    // Naming std::pair once fixes the element type, and the plain braces convert to it. 62 over 31
    // fits in int64; the other three results do not.
    for (auto [n, k] : {std::pair{1000ul, 500ul}, {62ul, 31ul}, {68ul, 34ul}, {3000ul, 7ul}}) {
        auto r = math_comb(int_(static_cast<int64_t>(n)), int_(static_cast<int64_t>(k)));
        ASSERT_TRUE(r);
        // big() has to give an int for a value that fits, or the row for 62 over 31 would not
        // match.
        EXPECT_EQ(describe(*r), describe(big(binomial(n, k)))) << n << " choose " << k;
    }
}

}  // namespace
}  // namespace qo
