// Tests of the model's shared pack and its table of models.
#include <gtest/gtest.h>

#include <thread>

#include "orvane/lib/domain_entry.h"
#include "orvane/lib/native_dispatch.h"
#include "orvane/lib/pack_registration.h"
#include "orvane/runner/capability_table.h"

namespace orvane {
namespace {

TEST(RunnerModelPack, OneSharedPackWithTheModelsRunner) {
    const qo::Pack* other_thread = nullptr;
    std::thread t([&] { other_thread = &pack(); });
    const qo::Pack& here = pack();
    t.join();
    EXPECT_EQ(&here, other_thread);
    EXPECT_EQ(&pack(), &here);
    using Entry = qo::NativeOutcome (*)(std::string_view, const qo::NativeArguments&);
    ASSERT_NE(here.native.target<Entry>(), nullptr);
    EXPECT_EQ(*here.native.target<Entry>(), &run_native);
}

TEST(RunnerModelPack, TheTableOfModelsHasOneRow) {
    ASSERT_EQ(domain_entries().size(), 1u);
    const DomainEntry& entry = domain_entries()[0];
    EXPECT_EQ(entry.id, "orvane");
    EXPECT_EQ(&entry.pack(), &pack());
    EXPECT_EQ(find_domain("orvane"), &entry);
    EXPECT_EQ(find_domain("Orvane"), nullptr);
}

// Every procedure of the pack document reaches the runner with its declared
// inputs in the table's call order, and every row of the table is declared.
TEST(RunnerModelPack, DocumentAndTableAgree) {
    const qo::Pack& model = pack();
    ASSERT_EQ(model.procedures.size(), capability_table().rows().size());
    for (const qo::Procedure& procedure : model.procedures) {
        EXPECT_TRUE(procedure.native) << procedure.key;
        const CapabilityRow* row = capability_table().find(procedure.key);
        ASSERT_NE(row, nullptr) << procedure.key;
        std::vector<std::string> declared, listed;
        for (const qo::InputSpec& input : procedure.inputs) {
            declared.push_back(input.symbol);
            EXPECT_TRUE(input.required) << procedure.key << " " << input.symbol;
            EXPECT_NE(input.symbol, row->hidden.name) << procedure.key;
        }
        for (std::string_view name : row->inputs) listed.emplace_back(name);
        EXPECT_EQ(declared, listed) << procedure.key;
    }
}

}  // namespace
}  // namespace orvane
