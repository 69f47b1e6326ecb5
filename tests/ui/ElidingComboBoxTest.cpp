#include "ui/ElidingComboBox.h"
#include "tests/ui/QtEnvironment.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

const QString longA = QStringLiteral("Внедрение CRM в отделе продаж и в бухгалтерии филиала");
const QString longB = QStringLiteral("Внедрение CRM в отделе продаж и в бухгалтерии центра");

QString shown(ElidingComboBox& box, const QString& entry)
{
    box.setCurrentIndex(box.findText(entry));
    return box.shownText();
}

// A name too long for the box keeps its start and its end around an ellipsis, so that two names
// that differ only at the end read differently; a short one is shown whole.
TEST(ElidingComboBox, LongNamesShowBothEndsAroundAnEllipsis)
{
    ElidingComboBox box;
    box.resize(170, 22);
    box.addItems({QStringLiteral("Код"), longA, longB});
    EXPECT_EQ(shown(box, QStringLiteral("Код")), QStringLiteral("Код"));
    const QString a = shown(box, longA);
    const QString b = shown(box, longB);
    EXPECT_TRUE(a.contains(QChar(0x2026))) << a.toStdString();
    EXPECT_TRUE(a.startsWith(QStringLiteral("Вне"))) << a.toStdString();
    EXPECT_TRUE(a.endsWith(QStringLiteral("ала"))) << a.toStdString();
    EXPECT_NE(a, b);
    box.resize(1000, 22);
    EXPECT_EQ(shown(box, longA), longA);
    box.setCurrentIndex(-1);
    EXPECT_EQ(box.shownText(), QString());
}

} // namespace

} // namespace zelta
