// The settings store as INI files in the user's config folder.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/qt_settings_store.h"
#include "qt_test_object.h"

namespace matgo {

class QtSettingsStoreTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        config_ = std::make_unique<QTemporaryDir>();
        QVERIFY(config_->isValid());
        qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    }

    void valuesOfBothScopesSurviveInTheirOwnFilesUnderTheConfigFolder() {
        {
            QtSettingsStore store;
            QVERIFY(store.write("VelmoraMatgo", "VelmoraMatgo", "RunPath", "/opt/벨모라맞고/"));
            QVERIFY(store.write("Velmora", "VelmoraMatgo File", "JumDang", "300"));
            QVERIFY(store.write("Velmora", "VelmoraMatgo File", "Memo", "점당, \"백\" = 100; @x"));
        }
        QVERIFY(QFile::exists(config_->path() + "/Velmora/VelmoraMatgo.ini"));
        QVERIFY(QFile::exists(config_->path() + "/Velmora/Velmora.ini"));

        QtSettingsStore store;  // a fresh store reads what the last one wrote
        std::string value;
        QCOMPARE(store.read("VelmoraMatgo", "VelmoraMatgo", "RunPath", value), SettingsStatus::Ok);
        QCOMPARE(value, std::string("/opt/벨모라맞고/"));
        QCOMPARE(store.read("Velmora", "VelmoraMatgo File", "JumDang", value), SettingsStatus::Ok);
        QCOMPARE(value, std::string("300"));
        QCOMPARE(store.read("Velmora", "VelmoraMatgo File", "Memo", value), SettingsStatus::Ok);
        QCOMPARE(value, std::string("점당, \"백\" = 100; @x"));
        // A key of one scope is not seen in the other.
        QCOMPARE(store.read("VelmoraMatgo", "VelmoraMatgo File", "JumDang", value),
                 SettingsStatus::Missing);
        QCOMPARE(store.read("Velmora", "VelmoraMatgo File", "PeSpeed", value),
                 SettingsStatus::Missing);
    }

    void storeThatCannotBeWrittenReportsFailure() {
        // The company folder cannot be made where a plain file lies, not even by root.
        QFile blocker(config_->path() + "/Velmora");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QtSettingsStore store;
        QVERIFY(!store.write("Velmora", "VelmoraMatgo File", "PeSpeed", "40"));
        std::string value;
        QVERIFY(store.read("Velmora", "VelmoraMatgo File", "PeSpeed", value) != SettingsStatus::Ok);
    }

    void fileThatCannotBeReadReportsFailure() {
        QVERIFY(QDir(config_->path()).mkpath("Velmora/Velmora.ini"));  // a folder in its place
        QtSettingsStore store;
        std::string value;
        QCOMPARE(store.read("Velmora", "VelmoraMatgo File", "PeSpeed", value),
                 SettingsStatus::Failed);
        QVERIFY(!store.write("Velmora", "VelmoraMatgo File", "PeSpeed", "40"));
    }

  private:
    std::unique_ptr<QTemporaryDir> config_;
};

}  // namespace matgo

MATGO_QT_TEST(qt_settings_store, matgo::QtSettingsStoreTest)
#include "qt_settings_store_test.moc"
