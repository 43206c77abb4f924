#pragma once

#include "HomeCells.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <string>

namespace brindlet {

// The PIN screen. Open mode 0 asks for the PIN at start and goes away the moment the typed
// text is the PIN; open mode 1 sets, changes or removes the PIN from the menu.
class LoginViewController final : public toolkit::ViewController {
    Q_OBJECT
public:
    enum OpenMode { Entry = 0, SetFromMenu = 1 };

    LoginViewController(); // init

    void setOpenMode(int mode) { openMode_ = mode; }
    int openMode() const { return openMode_; }
    // Only tells whether a PIN is set: the stored record, or "" for none.
    void setExistingPIN(std::string record) { existingPIN_ = std::move(record); }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void switchAction();
    void save();
    void textField1DidChange();
    void alertMissing();
    void alertMatch();

    toolkit::Switch* switchCtl = nullptr;
    toolkit::TextField* textPassword1 = nullptr;
    toolkit::TextField* textPassword2 = nullptr;

private:
    // Whether the screen is the one in view (a check answering late finds it gone).
    bool isUp() const;

    int openMode_ = Entry;
    std::string existingPIN_;
};

// The "Set PIN" menu row, showing ON in blue when a PIN is set and OFF in black otherwise.
class PINCustomCell final : public toolkit::TableViewCell {
public:
    explicit PINCustomCell(const QString& reuseIdentifier);
    void setDataDictionary(std::shared_ptr<MainMenuItems> item);
    void layoutSubviews() override;

    toolkit::Label* nameLabel;
    toolkit::Label* explainLabel;

private:
    std::shared_ptr<MainMenuItems> item_;
};

} // namespace brindlet
