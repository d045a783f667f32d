/*
 * Defines MaskEdit's constructor, which adds nothing beyond QLineEdit's own setup.
 */
#include "widgets/mask_edit.h"

namespace widgets {

// Passing parent lets Qt's parent delete this widget.
MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

}  // namespace widgets
