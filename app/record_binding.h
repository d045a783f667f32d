// Presents the main window's Qt components to the filled-form record: each QObject becomes
// a record component named by its object name, of the control kind its class stands for.
#pragma once

#include <vector>

#include "app/record/record_component.h"

class QObject;

namespace app {

// The kind that the load acts on. The edit kinds are all QLineEdits, so the most derived
// of them decides: a NumEdit, a LookupEdit, a StyledEdit, a MaskEdit; any other QLineEdit
// (the form's own edit fields) is a plain edit field. A class derived from one of the
// record's control classes counts as that class. Everything else is Kind::Other.
record::Kind recordKindOf(const QObject* object);

// Whether the object is of that kind or of a kind derived from it: a LookupEdit is also a
// StyledEdit.
bool isRecordKind(const QObject* object, record::Kind kind);

// The components in the order given. The directory refers to the objects without owning
// them; an object destroyed meanwhile reads as empty and takes no value.
record::ComponentDirectory makeComponentDirectory(const std::vector<QObject*>& components);

}  // namespace app
