// The look of every window: the same style on every desktop, so the layouts that the templates
// give (and the layout test checks) are the ones the user sees, and toggle buttons that are on
// stand out plainly.
#pragma once

namespace kovra::ui {

// Installs the style for the whole application (after the QApplication exists); a later call
// replaces it with a fresh one.
void installWindowStyle();

}  // namespace kovra::ui
