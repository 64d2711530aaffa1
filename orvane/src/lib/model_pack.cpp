// The model's own Pack slot, over the document built into the program.
#include "orvane/lib/embedded_documents.h"
#include "orvane/lib/pack_registration.h"

namespace orvane {

namespace {

// Made once and never destroyed: threads may still read the Pack while the
// process exits.
PackSlot& model_slot() {
    static PackSlot* slot = new PackSlot();
    return *slot;
}

qo::Pack build_model_pack() { return build_pack(pack_document(), reader_document()); }

}  // namespace

void init_pack() { model_slot().init(&build_model_pack); }

const qo::Pack& pack() { return model_slot().get(&build_model_pack); }

}  // namespace orvane
