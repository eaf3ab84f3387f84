#include "WindowAccessible.h"

#include "U_Vorlands.h"

#include <QAccessibleWidget>
#include <QPushButton>

namespace {

// "Solve it" as Qt's own buttons show themselves, but for the default state: Qt marks a
// button that may be default (autoDefault, for its look when it has the focus) as the
// default one while it has the focus, and a screen reader would then say that Enter in an
// entry presses it, which it does not.
class TSolveButtonAccessible : public QAccessibleWidget
{
public:
    explicit TSolveButtonAccessible(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty())
            return QString(Button()->text()).remove(u'&');
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (Button()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (Button()->isEnabled())
                Button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

} // namespace

QAccessibleInterface* WindowAccessibleFactory(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<TForm1*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    auto* button = qobject_cast<QPushButton*>(object);
    if (button && button->objectName() == QLatin1String("SolveBtn") && qobject_cast<TForm1*>(button->window()))
        return new TSolveButtonAccessible(button);
    return nullptr;
}
