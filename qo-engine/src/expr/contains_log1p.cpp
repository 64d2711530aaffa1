// Whether a tree calls log1p anywhere. The walk keeps its own stack of nodes
// to visit, so a tree of any depth is searched without deep recursion.
#include <vector>

#include "expr/error_bounds.h"

namespace qo {

namespace {

struct PushChildren {
    std::vector<const ExprNode*>& pending;

    void operator()(const ExprNode::Sum& s) const { push(s.terms); }
    void operator()(const ExprNode::Product& p) const { push(p.factors); }
    void operator()(const ExprNode::Power& p) const {
        pending.push_back(&p.base());
        pending.push_back(&p.exponent());
    }
    void operator()(const ExprNode::Call& c) const { push(c.args); }
    template <class Leaf>
    void operator()(const Leaf&) const {}

    void push(const ExprList& nodes) const {
        for (const ExprNode& n : nodes) pending.push_back(&n);
    }
};

}  // namespace

bool contains_log1p(const ExprNode& node) {
    std::vector<const ExprNode*> pending{&node};
    while (!pending.empty()) {
        const ExprNode* n = pending.back();
        pending.pop_back();
        if (const auto* call = n->get_if<ExprNode::Call>(); call && call->function == ExprFunction::log1p) return true;
        std::visit(PushChildren{pending}, n->data());
    }
    return false;
}

}  // namespace qo
