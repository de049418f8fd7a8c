#include "analysis/display/drawing_surface.hpp"

#include "analysis/state/display_records.hpp"

namespace display {

void DrawingSurface::start_mirror() const { state::postscript_active = true; }
void DrawingSurface::stop_mirror() const { state::postscript_active = false; }
bool DrawingSurface::mirrored() const { return state::postscript_active; }

}  // namespace display
