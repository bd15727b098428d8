#pragma once

namespace platform {

class World;

namespace ui {
class Painter;
}

/// Draws the on-screen controls of every enabled touch controller of `world` with `painter`:
/// buttons as labelled rounded plates, joysticks as a ring with a knob that follows the
/// finger. Hidden zones and zones marked not drawn are left out; a held control lights up.
/// The app adds this as an interface screen layer, above the canvases.
void drawTouchControls(World& world, ui::Painter& painter);

}  // namespace platform
