/*
 * Sets up the generic NameListForm for the ProductCategoryForContainer table, with ID as key and
 * ProductCategory as the name column, through a NameListSpec. The form adds nothing beyond that
 * spec. maySave checks the "ProductCategoryForContainer Entry" permission before saving.
 */
#include "items/forms/frmProductCategoryForContainerEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"

namespace oe {

namespace {

NameListSpec containerCategorySpec()
{
    NameListSpec s;
    s.table = {QStringLiteral("ProductCategoryForContainer"), QStringLiteral("ID"), QStringLiteral("ProductCategory")};
    s.caption = QStringLiteral("Product Category for Container  Entry");
    s.comboName = QStringLiteral("cmbName");
    s.label = QStringLiteral("Product Category");
    s.requiredText = QStringLiteral("Product Category Name is Required.");
    s.deleteQuestion = QStringLiteral("Are you sure you want to delete this Product Category?");
    s.saveIsDefault = true;
    // A lambda, so db() is called when the form uses it, not when the spec is built.
    s.database = []() -> Db& { return db(); };
    s.maySave = [] {
        return CheckPermission(db(), QStringLiteral("ProductCategoryForContainer Entry"), Refusal::SaveRecord);
    };
    return s;
}

} // namespace

frmProductCategoryForContainerEntry::frmProductCategoryForContainerEntry(QWidget* parent)
    : NameListForm(containerCategorySpec(), parent)
{
}

} // namespace oe
