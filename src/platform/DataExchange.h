#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FieldRange.h"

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
    // An edit holding an integer in the field's range. The edit's up-down
    // control steps within the range and typing stops at its ends; a text
    // that is no integer or lies outside the range is refused with the
    // standard message, and the field's range line under it.
    void BindInt(int id, std::int32_t& member, FieldRange field);
    // The same for a value the window checks itself when it is used, with
    // its own messages: only a text that is no integer is refused here.
    void BindIntCheckedByWindow(int id, std::int32_t& member, FieldRange field);
    // A new range for the field bound to `id`, as its window's contents change.
    void SetRange(int id, std::int64_t minimum, std::int64_t maximum);
    // An edit or text area holding a Shift-JIS text.
    void BindText(int id, std::string& member);

    bool UpdateData(bool fromControls);

private:
    struct Binding {
        int id;
        // The range of an integer field, shared with its reader; else null.
        std::shared_ptr<FieldRange> field;
        // Returns the message to show when the control's value is rejected.
        std::function<std::optional<QString>(QWidget&)> read;
        std::function<void(QWidget&)> write;
    };

    void Add(Binding binding);
    void AddInt(int id, std::int32_t& member, FieldRange field, bool checksRange);
    void LimitControl(int id, const FieldRange& field) const;
    QWidget& ControlOf(int id) const;

    QWidget& m_window;
    Prompter& m_prompter;
    std::vector<Binding> m_bindings;
};

} // namespace kestrun
