// The screen-state snapshot: one JSON object saying what the window shows
// (page, search, navigation, ask box, About box, idleness, where every
// registered widget lies), built from the App, the last drawn frame's
// records and the screen's geometry. It only reads.
//
//   screen_state_json   the whole snapshot
//   add_capability_page the capability page's objects (capability_state.cpp)
#pragma once

#include "app/app.h"
#include "app/frame_records.h"
#include "qo/json/json_value.h"

namespace qorvel {

struct ScreenGeometry {
    float pixels_per_point = 1;
    Rect screen;  // points
};

// The geometry of the window the App draws in (the toolkit's display size).
ScreenGeometry current_geometry(const UiContext& context);

qo::json::Value screen_state_json(const App& app, const ScreenGeometry& geometry);

// The page's keys, written where the snapshot has them.
qo::json::Value capability_object(const CapabilityPage& page, const FrameRecord& last);
qo::json::Value reading_object(const App& app, const CapabilityPage& page);
qo::json::Value answer_object(const CapabilityPage& page);
qo::json::Value inputs_object(const CapabilityPage& page);
qo::json::Value figures_object(const CapabilityPage& page, const FrameRecord& last);
qo::json::Value explanation_object(const CapabilityPage& page);
qo::json::Value enlarged_object(const App& app, const CapabilityPage& page);

}  // namespace qorvel
