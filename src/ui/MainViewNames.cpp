// CKestrunView, names for a screen reader: the form's fields whose label on
// screen is only a unit or an arrow, and the buttons whose text alone is the
// same in every column.
#include <QWidget>

#include <cstddef>

#include "core/Game.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "ui/MainView.h"
#include "ui/MainViewControls.h"

namespace kestrun {

using namespace main_view;

namespace {

struct FieldName {
    int id;
    const char* name;
};

constexpr FieldName kFieldNames[] = {
    {id::CountBeforeReductionEdit, "パターン数（削減前）"},
    {id::CountAfterReductionEdit, "パターン数（削減後）"},
    {id::StatusEdit, "状態"},
    {id::LinesTextBox, "買い目・結果"},
    {id::DeleteLineEdit, "削除する番号"},
    {id::ExtractCountEdit, "抽出する口数"},
};

void Name(const QWidget& form, int id, const QString& name)
{
    FindControl(form, id)->setAccessibleName(name);
}

} // namespace

void CKestrunView::NameFieldsForReaders()
{
    for (const FieldName& field : kFieldNames) {
        Name(*this, field.id, QString::fromUtf8(field.name));
    }
    for (std::size_t category = 0; category < CategoryCount(m_doc.Game()); ++category) {
        const QString row = FromUtf8(CategoryName(kPrizeCategories[category]));
        Name(*this, kPrizeEdits[category], row + QStringLiteral(" 1口の賞金"));
        Name(*this, kWinsEdits[category], row + QStringLiteral(" 当選口数"));
        Name(*this, kAmountEdits[category], row + QStringLiteral(" 当選金額"));
    }
    const DigitSpan positions = GameDigits(m_doc.Game());
    for (int position = positions.first; position < positions.End(); ++position) {
        Name(*this, kRandomButtons[static_cast<std::size_t>(position)],
             FromUtf8(PositionName(m_doc.Game(), position)) + QStringLiteral(" ランダム"));
    }
}

} // namespace kestrun
