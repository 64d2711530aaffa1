// Per-thread constant tables.
//
// Each constant gets a process-wide slot key the first time any thread reads
// it (a short mutex-guarded registration, the only step threads share).
// Each thread keeps its own slots, indexed by key, in a thread_local table
// whose destructor releases the cached values at thread exit. A flag with no
// destructor of its own marks the teardown, so a read during or after it is
// refused instead of touching a destroyed table.
#include "runner/module_constant.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace orvane {

namespace {

// --- process-wide slot keys ---------------------------------------------

std::mutex& key_mutex() {
    static std::mutex m;
    return m;
}

std::vector<ModuleConstant::Builder>& key_registry() {
    static std::vector<ModuleConstant::Builder> builders;
    return builders;
}

size_t slot_key(ModuleConstant::Builder builder) {
    std::lock_guard lock(key_mutex());
    auto& builders = key_registry();
    for (size_t i = 0; i < builders.size(); ++i) {
        if (builders[i] == builder) return i;
    }
    builders.push_back(builder);
    return builders.size() - 1;
}

// --- per-thread slots ---------------------------------------------------

struct SlotRecord {
    PyResult outcome;
    size_t key;
};

struct Slot {
    ModuleConstant::Builder builder = nullptr;
    size_t key = 0;
    std::unique_ptr<SlotRecord> record;  // null: unset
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
        slot.key = slot_key(builder);
        return slot;
    }
};

ThreadSlots& thread_slots() {
    thread_local ThreadSlots table;
    return table;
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
        same.record = std::make_unique<SlotRecord>(SlotRecord{std::move(built), same.key});
        return same.record->outcome;  // a new reference, or a copy of the error
    }
    return slot.record->outcome;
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
