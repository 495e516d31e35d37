// Combo box operations whose meaning Qt's own calls do not already give.
//
// Adding an entry is QComboBox::addItem, the selected index is currentIndex() (-1 when nothing
// is selected) and its text currentText(). A page's "selection changed" handler connects to
// QComboBox::activated, which only the user's choice emits.
#pragma once

#include <QString>

class QComboBox;

namespace kovra::ui {

// Selects the entry; -1 or an index outside the list leaves nothing selected.
void comboSelect(QComboBox* combo, int index);

// Deletes the entry; an index outside the list deletes nothing.
void comboDeleteAt(QComboBox* combo, int index);

// Selects the first entry whose text begins with `prefix`, case ignored, and returns its index.
// When none does, returns -1 and leaves the selection as it is.
int comboSelectBeginningWith(QComboBox* combo, const QString& prefix);

}  // namespace kovra::ui
