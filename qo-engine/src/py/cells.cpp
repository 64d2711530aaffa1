// Shared variable cells and the weak self-reference of recursive functions.
#include "qo/py/call.h"

#include <utility>

namespace qo {

// ---------------------------------------------------------------------------
// ValueCell

struct ValueCell::State {
    std::optional<PyValue> value;  // unbound until the first set
    BorrowState borrow;
};

ValueCell::ValueCell() : state_(std::make_shared<State>()) {}

Result<PyValue> ValueCell::get() const {
    ReadGuard guard(*state_);
    if (!state_->value) return fail(PyError::other("NameError"));
    return *state_->value;
}

void ValueCell::set(PyValue v) const {
    // The old value is released after the write access ends and with the
    // state held here: releasing it may release the closure that owns this
    // cell handle.
    std::shared_ptr<State> state = state_;
    std::optional<PyValue> old;
    {
        WriteGuard guard(*state);
        old = std::exchange(state->value, std::move(v));
    }
}

// ---------------------------------------------------------------------------
// SelfCell

// The weak reference: the callable's address and its liveness flag. The flag
// outlives the callable, so a dead callable is never touched.
struct SelfCell::State {
    FunctionObj* target = nullptr;
    std::shared_ptr<bool> alive;
    BorrowState borrow;
};

SelfCell SelfCell::make() {
    SelfCell cell;
    cell.state_ = std::make_shared<State>();
    return cell;
}

void SelfCell::set(const PyValue& function) const {
    if (!function.is(Kind::Function)) return;
    FunctionObj& fn = function.function();
    WriteGuard guard(*state_);
    state_->target = &fn;
    state_->alive = fn.alive;
}

Result<PyValue> SelfCell::get() const {
    ReadGuard guard(*state_);
    // A callable whose count reached 0 may still wait in the release queue
    // with its flag set: it is dead all the same.
    if (state_->alive && *state_->alive && state_->target->refs > 0) {
        ++state_->target->refs;  // the new Function value owns this reference
        return PyValue::adopt(Kind::Function, state_->target);
    }
    return fail(PyError::unsupported("a recursive inner function called after its scope ended"));
}

}  // namespace qo
