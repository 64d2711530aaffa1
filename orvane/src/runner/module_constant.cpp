// Per-thread constant tables.
//
// Each thread keeps its own slots, one per constant it has read, in a
// thread_local table whose destructor releases the cached values at thread
// exit; threads share nothing. A flag with no
// destructor of its own marks the teardown, so a read during or after it is
// refused instead of touching a destroyed table.
#include "runner/module_constant.h"

#include <memory>
#include <vector>

namespace orvane {

namespace {

struct Slot {
    ModuleConstant::Builder builder = nullptr;
    std::unique_ptr<PyResult> record;  // null: unset
    int builds = 0;
};

enum class TableState : unsigned char { alive, destroying };

// No destructor: readable for the whole life of the thread, teardown included.
thread_local TableState table_state = TableState::alive;

struct ThreadSlots {
    std::vector<Slot> slots;  // few constants per thread: a short linear scan

    // Releasing a value uses the runtime's own per-thread state. Touching it
    // here makes it outlive this table, whose destructor releases values.
    ThreadSlots() { (void)PyValue::new_str(std::string_view("release")); }

    ~ThreadSlots() {
        table_state = TableState::destroying;
        for (Slot& slot : slots) slot.record.reset();
        slots.clear();
    }

    Slot& find(ModuleConstant::Builder builder) {
        for (Slot& slot : slots) {
            if (slot.builder == builder) return slot;
        }
        Slot& slot = slots.emplace_back();
        slot.builder = builder;
        return slot;
    }
};

ThreadSlots& thread_slots() {
    thread_local ThreadSlots per_thread;
    return per_thread;
}

Slot& slot_of(ModuleConstant::Builder builder) {
    if (table_state == TableState::destroying)
        qo::internal_panic("cannot access a Thread Local Storage value during or after destruction");
    return thread_slots().find(builder);
}

}  // namespace

PyResult ModuleConstant::operator()() const {
    Slot& slot = slot_of(builder_);
    if (!slot.record) {
        ++slot.builds;
        PyResult built = builder_();
        // The builder may itself read other constants and grow the table, so
        // the slot is looked up again before it is written.
        Slot& same = slot_of(builder_);
        same.record = std::make_unique<PyResult>(std::move(built));
        return *same.record;  // a new reference, or a copy of the error
    }
    return *slot.record;
}

int ModuleConstant::builds_on_this_thread() const {
    if (table_state == TableState::destroying) return 0;
    for (const Slot& slot : thread_slots().slots) {
        if (slot.builder == builder_) return slot.builds;
    }
    return 0;
}

PyResult init_amino_acids() { return PyValue::new_str("ACDEFGHIKLMNPQRSTVWY"); }

}  // namespace orvane
