// The per-user settings store as INI files: each application name is one file, "<application>.ini",
// in the company's folder under the user's config folder ($XDG_CONFIG_HOME or ~/.config, then
// "Velmora"); a section is an INI group and a key a key in it. Values are UTF-8 text, so Korean
// values survive the trip. A file that cannot be read or written reports failure.
#pragma once

#include <QString>

#include "platform/settings_store.h"

namespace matgo {

class QtSettingsStore final : public SettingsStore {
  public:
    // The folder the files are kept in; by default the company's folder of the current user.
    explicit QtSettingsStore(QString folder = defaultFolder());

    static QString defaultFolder();
    QString fileOf(std::string_view application) const;

    SettingsStatus read(std::string_view application, std::string_view section,
                        std::string_view key, std::string& value) override;
    bool write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override;

  private:
    QString folder_;
};

}  // namespace matgo
