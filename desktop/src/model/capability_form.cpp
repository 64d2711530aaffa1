// Loading a capability's input form: one field per declared input, filled
// with the worked example.
#include "model/capability_form.h"

#include <algorithm>

#include "orvane/lib/domain_entry.h"
#include "orvane/lib/pack_registration.h"
#include "model/capability_form_builder.h"
#include "model/manifest_shelf.h"
#include "orvane/model_id.h"

namespace qorvel {
namespace {

// The worked example's value and unit of one input; an empty example unit
// falls back to the unit of the input's kind.
void fill_example(InputField& field, const CapData* cap) {
    // Reads kind_unit and name, so callers set both before the call. Without an example the value
    // stays as it was and the unit is that of the kind.
    field.example_unit = field.kind_unit;
    if (cap != nullptr) {
        auto example = cap->example.find(field.name);
        if (example != cap->example.end()) {
            field.example_value = example->second.value;
            if (!example->second.unit.empty()) field.example_unit = example->second.unit;
        }
    }
    // The editable value and unit start equal to the example, which is kept in its own fields.
    field.value = field.example_value;
    field.unit = field.example_unit;
}

InputField procedure_field(const qo::Pack& pack, const qo::InputSpec& spec, const CapData* cap) {
    InputField field;
    field.name = spec.symbol;
    field.label = spec.meaning;
    field.kind_unit = kind_unit(pack, spec.kind);
    // An input that declares no type is treated as a number.
    field.type = spec.type.empty() ? "number" : spec.type;
    field.choices = spec.choices;
    field.required = spec.required;
    fill_example(field, cap);
    return field;
}

InputField formula_field(const qo::Pack& pack, const qo::FormulaSymbol& symbol, const CapData* cap) {
    InputField field;
    field.name = symbol.name;
    if (!symbol.desc.empty()) {
        field.label = symbol.desc;
    } else {
        // Without a description the kind serves as the label, with underscores shown as spaces:
        // "flow_rate" reads "flow rate".
        field.label = symbol.kind;
        std::replace(field.label.begin(), field.label.end(), '_', ' ');
    }
    field.kind_unit = kind_unit(pack, symbol.kind);
    field.type = "number";
    // A symbol that has a default may be left blank.
    field.required = !symbol.default_.has_value();
    fill_example(field, cap);
    return field;
}

CapabilityForm form_of_formula(const qo::Pack& pack, const qo::Formula& formula, const CapData* cap) {
    CapabilityForm form;
    for (const qo::FormulaSymbol& symbol : formula.symbols) form.inputs.push_back(formula_field(pack, symbol, cap));
    // The formula's left-hand side is solved for unless the manifest names another target. That
    // name is taken only if it is one of the formula's symbols; otherwise the left-hand side
    // stays.
    std::string target = formula.lhs;
    if (cap != nullptr && cap->target) {
        const bool names_quantity = std::any_of(formula.symbols.begin(), formula.symbols.end(),
                                                [&](const qo::FormulaSymbol& s) { return s.name == *cap->target; });
        if (names_quantity) target = *cap->target;
    }
    form.target = target;
    form.default_target = target;
    form.is_formula = true;
    return form;
}

CapabilityForm form_of_procedure(const qo::Pack& pack, const qo::Procedure& procedure, const CapData* cap) {
    // Inputs keep their declared order. No target is set, and is_formula is left at its initial
    // value.
    CapabilityForm form;
    for (const qo::InputSpec& spec : procedure.inputs) form.inputs.push_back(procedure_field(pack, spec, cap));
    return form;
}

}  // namespace

// Formulas are looked up before procedures, so a key known to both gives the formula's form. An
// unknown key gives nullopt. cap may be null: the form is then built without example values.
std::optional<CapabilityForm> build_capability_form(const qo::Pack& pack, const CapData* cap, std::string_view key,
                                                    std::string_view model) {
    std::optional<CapabilityForm> form;
    if (const qo::Formula* formula = pack.find_formula(key)) {
        form = form_of_formula(pack, *formula, cap);
    } else if (const qo::Procedure* procedure = pack.find_procedure(key)) {
        form = form_of_procedure(pack, *procedure, cap);
    } else {
        return std::nullopt;
    }
    form->key = std::string(key);
    form->model = std::string(model);
    return form;
}

std::optional<CapabilityForm> load_capability(std::string_view key) {
    // The pack is initialised before orvane::pack() is read on the next line; keep this order.
    orvane::init_pack();
    return build_capability_form(orvane::pack(), manifest_cap(orvane::kModelId, key), key, orvane::kModelId);
}

// An unknown kind gives an empty unit, not an error, so the field is still built.
std::string kind_unit(const qo::Pack& pack, std::string_view kind) {
    const qo::QuantityKind* found = pack.find_kind(kind);
    return found != nullptr ? found->unit : std::string();
}

}  // namespace qorvel
