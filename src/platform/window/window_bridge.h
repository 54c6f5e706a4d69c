#pragma once
// What the other parts of the layer may use of the window part: the toolkit
// widgets behind windows (peers, frames, the focus keeper), the key map and
// the input filter. Only the layer's own sources include it.
#include "platform/window/accessible_events_impl.h"
#include "platform/window/accessible_impl.h"
#include "platform/window/focus_keeper_impl.h"
#include "platform/window/frame_widget_impl.h"
#include "platform/window/input_filter_impl.h"
#include "platform/window/key_locks_impl.h"
#include "platform/window/key_map_impl.h"
#include "platform/window/peer_widget_impl.h"
#include "platform/window/program_call_impl.h"
#include "platform/window/widget_peer_impl.h"
#include "platform/window/window_impl.h"
