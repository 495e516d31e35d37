// Push buttons and check boxes as assistive technology drives them.
//
// Qt's own interface for a checkable button offers only the "Toggle" action, which flips the
// state without the click every handler listens to: through a screen reader Connect would show
// pressed and nothing would connect. The interface installed here clicks for that action, as it
// does for "Press", so the state and the handler move together as with the mouse or the space bar.
// It serves every push button and check box, since templates make a button checkable only after
// its interface may already have been asked for.
#pragma once

namespace kovra::ui {

// For every push button and check box created from now on; safe to call again.
void installAccessibleToggles();

}  // namespace kovra::ui
