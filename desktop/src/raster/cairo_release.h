// Releases librsvg and cairo objects held in std::unique_ptr.
#pragma once

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace qorvel {

struct CairoRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace qorvel
