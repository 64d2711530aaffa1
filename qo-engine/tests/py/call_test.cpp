// Tests of calling functions and closures.
#include <memory>

#include <gtest/gtest.h>

#include "qo/py/call.h"
#include "qo/py/containers.h"

namespace qo {
namespace {

PyValue I(int64_t n) { return PyValue::from_i64(n); }

// The tests expect this one error from a SelfCell whether its function was released, was not set
// yet, or was refused because it is not a function.
const PyError kScopeEnded = PyError::unsupported("a recursive inner function called after its scope ended");

// fact(n) = n * fact(n - 1), calling itself through its SelfCell.
PyValue make_factorial(const SelfCell& self) {
    // The closure holds a copy of the cell and not the function value, so the function does not
    // keep itself alive.
    PyValue fn = PyValue::new_function([self](std::span<const PyValue> args) -> PyResult {
        int64_t n = args[0].as_int();
        if (n <= 1) return I(1);
        // The function is looked up at call time, because `fn` does not exist yet when the closure
        // is built.
        QO_TRY(auto me, self.get());
        // The span passed below points at this variable, so it has to live until the call returns.
        PyValue arg = I(n - 1);
        QO_TRY(auto rest, call(me, std::span<const PyValue>(&arg, 1)));
        return I(n * rest.as_int());
    });
    // The cell must be filled before the first call with n above 1. It does not own the function,
    // so the caller has to hold the returned value.
    self.set(fn);
    return fn;
}

TEST(Call, CallsTheCallableWithItsArguments) {
    PyValue sum = PyValue::new_function([](std::span<const PyValue> args) -> PyResult {
        int64_t s = 0;
        for (const auto& a : args) s += a.as_int();
        return I(s);
    });
    const PyValue args[] = {I(2), I(3), I(4)};
    EXPECT_EQ(call(sum, args)->as_int(), 9);

    PyValue failing = PyValue::new_function(
        [](std::span<const PyValue>) -> PyResult { return fail(PyError::value("x must be positive")); });
    // An error from the body comes back from call() unchanged.
    EXPECT_EQ(call(failing, {}).error(), PyError::value("x must be positive"));
}

TEST(Call, OnlyFunctionsAreCallable) {
    for (const PyValue& v : {I(1), PyValue::none(), PyValue::new_str("f"), PyValue::new_list({})})
        EXPECT_EQ(call(v, {}).error(), PyError::type("object is not callable"));
}

TEST(Call, ValueCellIsSharedByCopiesAndClosures) {
    ValueCell cell;
    EXPECT_EQ(cell.get().error(), PyError::other("NameError"));

    // The copy is made while the cell is still empty, so seeing the later values proves that both
    // share one slot.
    ValueCell captured = cell;
    PyValue bump = PyValue::new_function([captured](std::span<const PyValue>) -> PyResult {
        QO_TRY(auto v, captured.get());
        // The captured copy is const inside this closure, yet setting through it is visible
        // outside: 10 becomes 12 after two calls.
        captured.set(I(v.as_int() + 1));
        return PyValue();
    });
    cell.set(I(10));
    ASSERT_TRUE(call(bump, {}).has_value());
    ASSERT_TRUE(call(bump, {}).has_value());
    EXPECT_EQ(cell.get()->as_int(), 12);
    cell.set(PyValue::new_str("rebound"));
    EXPECT_EQ(captured.get()->str(), "rebound");
}

TEST(Call, RecursiveInnerFunctionThroughSelfCell) {
    SelfCell self = SelfCell::make();
    PyValue fact = make_factorial(self);
    const PyValue arg = I(10);
    EXPECT_EQ(call(fact, std::span<const PyValue>(&arg, 1))->as_int(), 3628800);
    // The cell still reaches the function while `fact` holds it, so the failure below comes from
    // the release alone.
    ASSERT_TRUE(self.get().has_value());

    // Once its last Function value goes, the cell no longer reaches it.
    fact = PyValue();
    EXPECT_EQ(self.get().error(), kScopeEnded);
}

TEST(Call, CallingARecursiveFunctionAfterItsScopeEnded) {
    // An inner function `outer` that outlives the recursive `fact` it calls
    // through fact's cell.
    SelfCell fact_cell = SelfCell::make();
    PyValue fact = make_factorial(fact_cell);
    PyValue outer = PyValue::new_function([fact_cell](std::span<const PyValue>) -> PyResult {
        QO_TRY(auto f, fact_cell.get());
        const PyValue arg = I(5);
        return call(f, std::span<const PyValue>(&arg, 1));
    });
    EXPECT_EQ(call(outer, {})->as_int(), 120);
    // `outer` has captured the cell and not the function, so this drops the last value of the
    // factorial.
    fact = PyValue();
    EXPECT_EQ(call(outer, {}).error(), kScopeEnded);
}

TEST(Call, SelfCellDoesNotKeepItsFunctionAlive) {
    // The closure takes a share of this token, so `watch` expires when the callable and its
    // captures are destroyed.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    SelfCell self = SelfCell::make();
    ValueCell shared;
    shared.set(PyValue::new_list({I(1)}));
    {
        PyValue fn = PyValue::new_function([self, shared, token](std::span<const PyValue>) -> PyResult {
            return self.get();
        });
        self.set(fn);
        // The test gives up its own share, leaving the closure's as the last one; otherwise
        // `watch` could not expire.
        token.reset();
        PyValue again = fn;  // a second Function value of the same callable
        fn = PyValue();
        auto me = call(again, {});
        ASSERT_TRUE(me.has_value());
        // The cell hands back the same object and not a new function with equal behaviour. `me` is
        // one more owner and ends with the block.
        EXPECT_EQ(me->object(), again.object());
        EXPECT_FALSE(watch.expired());
    }
    // The callable and everything it captured went with its last value.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(self.get().error(), kScopeEnded);
}

TEST(Call, SelfCellIgnoresValuesThatAreNotFunctions) {
    SelfCell self = SelfCell::make();
    EXPECT_EQ(self.get().error(), kScopeEnded);
    // Setting a list is ignored without an error, and the cell stays as it was.
    self.set(PyValue::new_list({}));
    EXPECT_EQ(self.get().error(), kScopeEnded);
}

TEST(Call, AFunctionStaysAliveWhileItRunsAfterItsLastValueIsReleased) {
    // The function's only value sits in a list; its body replaces that item
    // and then still reaches itself and its captures.
    PyValue list = PyValue::new_list({});
    SelfCell self = SelfCell::make();
    {
        // The closure captures the list that will hold it, a cycle that lasts until the body
        // replaces the item.
        PyValue fn = PyValue::new_function([self, list](std::span<const PyValue>) -> PyResult {
            // This drops the last stored value of the running function. The two lines after it
            // still use the captures, so the call itself has to keep the callable alive.
            QO_CHECK(set_item(list, I(0), I(7)));
            QO_TRY(auto me, self.get());
            return get_item(list, I(0));
        });
        self.set(fn);
        // The guard ends with the block, before the call writes to the same list.
        WriteGuard g(list.list());
        list.list().items.push_back(std::move(fn));
    }
    // The argument refers to the very item that the body overwrites.
    auto result = call(list.list().items[0], {});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->as_int(), 7);
    EXPECT_EQ(self.get().error(), kScopeEnded);
}

TEST(Call, MethodArgReadsPositionalArguments) {
    // Two arguments make 1 the last valid index, and index 2 gives the error carrying the method's
    // name.
    const PyValue args[] = {I(7), I(8)};
    EXPECT_EQ(method_arg(args, 1, "insert")->as_int(), 8);
    EXPECT_EQ(method_arg(args, 2, "insert").error(), PyError::type("insert() missing an argument"));
    EXPECT_EQ(method_arg({}, 0, "pop").error(), PyError::type("pop() missing an argument"));
}

TEST(Call, KeyPassYieldsKeyAndItemInOrder) {
    PyValue negate = PyValue::new_function(
        [](std::span<const PyValue> args) -> PyResult { return I(-args[0].as_int()); });
    const PyValue items[] = {I(3), I(1), I(2)};
    KeyPass pass{items};
    std::vector<std::pair<int64_t, int64_t>> seen;
    while (true) {
        auto step = key_call_step(pass, negate);
        ASSERT_TRUE(step.has_value());
        // A step has two layers: the outer result tells an error from success, the inner optional
        // is empty once the items are used up.
        if (!*step) break;
        seen.emplace_back((*step)->key.as_int(), (*step)->item.as_int());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{-3, 3}, {-1, 1}, {-2, 2}}));
}

TEST(Call, KeyPassStopsAtTheFirstError) {
    int calls = 0;
    PyValue picky = PyValue::new_function([&calls](std::span<const PyValue> args) -> PyResult {
        ++calls;
        if (args[0].as_int() == 1) return fail(PyError::value("bad item"));
        return args[0];
    });
    const PyValue items[] = {I(3), I(1), I(2)};
    KeyPass pass{items};
    EXPECT_TRUE(key_call_step(pass, picky).has_value());
    EXPECT_EQ(key_call_step(pass, picky).error(), PyError::value("bad item"));
    // After the error the pass is over: the next step reports the end, neither trying the bad item
    // again nor going on to the third, so the count stays at 2.
    EXPECT_FALSE(key_call_step(pass, picky)->has_value());
    EXPECT_EQ(calls, 2);
}

TEST(Call, KeyPassChecksTheKeyOnlyWhenThereAreItems) {
    // With no items the first step is already the end, and the int given as key raises no error.
    KeyPass empty{};
    auto step = key_call_step(empty, I(1));
    ASSERT_TRUE(step.has_value());
    EXPECT_FALSE(step->has_value());

    const PyValue items[] = {I(1)};
    KeyPass pass{items};
    EXPECT_EQ(key_call_step(pass, I(1)).error(), PyError::type("object is not callable"));
}

}  // namespace
}  // namespace qo
