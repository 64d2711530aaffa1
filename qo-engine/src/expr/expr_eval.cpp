// ExprNode::eval is the formula evaluator over complex doubles.
#include "qo/expr/expr_node.h"
#include "expr/formula_eval.h"

namespace qo {

ExprResult<ComplexValue> ExprNode::eval(const ExprBindings& bindings) const { return eval_formula(*this, bindings); }

}  // namespace qo
