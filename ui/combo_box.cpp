/*
 * Wraps QComboBox so that an out-of-range index selects nothing or deletes nothing, and selects
 * the first entry in list order whose text begins with a prefix, ignoring case.
 */
#include "ui/combo_box.h"

#include <QComboBox>

namespace kovra::ui {

void comboSelect(QComboBox* combo, int index) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void comboDeleteAt(QComboBox* combo, int index) {
    if (index >= 0 && index < combo->count()) combo->removeItem(index);
}

int comboSelectBeginningWith(QComboBox* combo, const QString& prefix) {
    for (int index = 0; index < combo->count(); ++index) {
        if (combo->itemText(index).startsWith(prefix, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(index);
            return index;
        }
    }
    return -1;
}

}  // namespace kovra::ui
