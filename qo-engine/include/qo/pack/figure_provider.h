// The model's figure provider: the entry point through which the engine asks
// the model for its own figures of a solved capability. The figure module
// defines the request and the figure; the provider never fails (a capability
// without figures gives an empty list).
#pragma once

#include <functional>
#include <vector>

namespace qo {

struct FigureRequest;
struct Figure;

// The request is lent for the call; the provider counts its extra solves in
// it. An empty function means the model provides no figures.
using FigureFn = std::function<std::vector<Figure>(FigureRequest& request)>;

}  // namespace qo
