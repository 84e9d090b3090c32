#pragma once
// The list of product categories for containers.
#include "runtime/forms/NameListForm.h"

namespace oe {

class frmProductCategoryForContainerEntry : public NameListForm {
    Q_OBJECT
public:
    explicit frmProductCategoryForContainerEntry(QWidget* parent = nullptr);
};

} // namespace oe
