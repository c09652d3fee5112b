#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kestrun {

class Prompter;

// A window's members bound to its controls in one list. UpdateData(true)
// reads every control into its member, in binding order, stopping at the
// first entry that fails validation: that control gets the focus, the
// standard message is shown, and the window stays as it is. UpdateData(false)
// writes every member into its control with the control's change signals
// blocked, so writing raises no change notification.
class DataExchange
{
public:
    DataExchange(QWidget& window, Prompter& prompter);

    // A check box or a push-like check button: 0 or 1.
    void BindCheck(int id, std::int32_t& member);
    // The radio buttons of the group that starts at `firstId`: the index of
    // the checked one, -1 when none is.
    void BindRadio(int firstId, std::int32_t& member);
    // An edit holding an integer, optionally checked to lie in a range.
    void BindInt(int id, std::int32_t& member);
    void BindInt(int id, std::int32_t& member, int minimum, int maximum);
    // An edit or text area holding a Shift-JIS text.
    void BindText(int id, std::string& member);

    bool UpdateData(bool fromControls);

private:
    struct Binding {
        int id;
        // Returns the message to show when the control's value is rejected.
        std::function<std::optional<QString>(QWidget&)> read;
        std::function<void(QWidget&)> write;
    };

    void Add(Binding binding);
    QWidget& ControlOf(int id) const;

    QWidget& m_window;
    Prompter& m_prompter;
    std::vector<Binding> m_bindings;
};

} // namespace kestrun
