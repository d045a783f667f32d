/*
 * A thin line edit whose mask properties map onto the platform's input mask.
 */
#include "record_widgets/mask_edit.h"

namespace record_widgets {

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

}  // namespace record_widgets
