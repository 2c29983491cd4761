#pragma once
// The Add Menu Item page: its header ("View Items (<n>)"), the reload when opened or pulled,
// the form's cancel and saved actions; the Add Menu dialog; and the bulk import sheet.
#include "restaurant/controllers/common/WriteGate.h"
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QtQml/QJSValue>
#include <QCoro/QCoroTask>

#include <optional>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

class SessionDomain;
class CatalogueDomain;
class AdminDomain;

class RestaurantMenusPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString viewItemsText READ viewItemsText NOTIFY viewItemsTextChanged)
    // "Add Menu" and "Bulk Upload": each only with its permission.
    Q_PROPERTY(bool canAddMenu READ canAddMenu NOTIFY permissionsChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY permissionsChanged)

public:
    explicit RestaurantMenusPage(QObject *parent = nullptr);
    RestaurantMenusPage(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString viewItemsText() const;
    bool canAddMenu() const { return m_rights.allows(quenmora::permissions::createMenu); }
    bool canImport() const { return m_rights.allows(quenmora::permissions::createMenuItem); }
    // The catalogue reload without the busy flag, not awaited.
    Q_INVOKABLE void open();
    // The pull to refresh: onDone runs when the reload ended (at once while one runs).
    Q_INVOKABLE void refresh(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void openCatalogue();
    Q_INVOKABLE void cancel();
    // After the form's save: "Dish "<name>" added successfully".
    Q_INVOKABLE void itemSaved(const QString &name);

Q_SIGNALS:
    void viewItemsTextChanged();
    void permissionsChanged();

private:
    SessionDomain &m_session;
    CatalogueDomain &m_catalogue;
    quenmora::views::ActionRights m_rights;
};

// The Add Menu dialog: every opening starts empty, with the default timing and English.
class RestaurantAddMenuForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString timing MEMBER m_timing NOTIFY changed)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY changed)
    Q_PROPERTY(QStringList languageLabels READ languageLabels CONSTANT)
    Q_PROPERTY(QString nameLabel READ nameLabel NOTIFY changed)
    // Sent, or taken and closing: "Save Menu" takes no tap.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit RestaurantAddMenuForm(QObject *parent = nullptr);
    RestaurantAddMenuForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    Q_INVOKABLE void reset();
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);
    int languageIndex() const;
    Q_INVOKABLE void chooseLanguage(int index);
    QStringList languageLabels() const;
    QString nameLabel() const;
    // "Save Menu": false for a blank name with its error banner; otherwise the menu is sent (the
    // controller's banner tells the outcome) and saved() follows once the server has it: the
    // dialog stays open, with what was typed, after a refusal or an answer that confirms nothing.
    Q_INVOKABLE bool save();
    bool saving() const { return m_submission.busy(); }

Q_SIGNALS:
    void changed();
    void saved();

private:
    CatalogueDomain &m_catalogue;
    AdminDomain &m_admin;
    QString m_name, m_timing, m_languageCode;
    quenmora::controller::FormSubmission m_submission;  // one menu per opening
};

// The bulk upload sheet: the file, the kitchen station, the upload and the template.
class RestaurantBulkImportSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString fileSizeText READ fileSizeText NOTIFY changed)
    Q_PROPERTY(QString fileSummary READ fileSummary NOTIFY changed)
    Q_PROPERTY(QString stationSummary READ stationSummary NOTIFY changed)
    Q_PROPERTY(QString station READ station NOTIFY changed)
    Q_PROPERTY(QStringList stations READ stations NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(bool canUpload READ canUpload NOTIFY changed)
    Q_PROPERTY(QVariantList requiredColumns READ requiredColumns CONSTANT)
    Q_PROPERTY(QVariantList optionalColumns READ optionalColumns CONSTANT)
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY changed)
    Q_PROPERTY(QStringList menuNames READ menuNames NOTIFY changed)
    Q_PROPERTY(QString categoriesTitle READ categoriesTitle NOTIFY changed)
    Q_PROPERTY(QString menusTitle READ menusTitle NOTIFY changed)
    // What the server said of the last upload when it skipped rows: the count line and each
    // skipped row with its reason; empty otherwise.
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(QStringList skippedRows READ skippedRows NOTIFY changed)
    // Why the server refused the chosen file as a whole; it stays until another file is picked
    // (or the file is removed), and the file cannot be sent again meanwhile.
    Q_PROPERTY(QString fileRefusal READ fileRefusal NOTIFY changed)

public:
    explicit RestaurantBulkImportSheet(QObject *parent = nullptr);
    RestaurantBulkImportSheet(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    // A new opening: no file, the first station, the categories and menus as they are now.
    Q_INVOKABLE void reset();
    Q_INVOKABLE double sheetWidth(double screenWidth) const;

    bool hasFile() const { return m_file.has_value(); }
    QString fileName() const { return m_file ? m_file->name : QString(); }
    QString fileSizeText() const;
    QString fileSummary() const;
    QString stationSummary() const;
    QString station() const { return m_station; }
    QStringList stations() const;
    // The upload waits for the server (or was taken and the sheet closes).
    bool uploading() const { return m_submission.busy() && !m_submission.accepted(); }
    // A chosen file goes once: not while it is sent, nor once the server took it, nor after the
    // server refused the whole file; another file chosen may go after it.
    bool canUpload() const { return m_file && !m_submission.busy() && m_fileRefusal.isEmpty(); }
    QVariantList requiredColumns() const;
    QVariantList optionalColumns() const;
    QStringList categoryNames() const { return m_categories; }
    QStringList menuNames() const { return m_menus; }
    QString categoriesTitle() const;
    QString menusTitle() const;
    QString resultText() const { return m_resultText; }
    QStringList skippedRows() const { return m_skippedRows; }
    QString fileRefusal() const { return m_fileRefusal; }

    // The platform's file picker; a cancel keeps the earlier choice; a file over 10 MB is refused.
    Q_INVOKABLE void pickFile();
    QCoro::Task<> runPickFile();
    // Takes a file from disk as the chosen one; false (with its banner) when it is refused.
    bool adoptFile(const QString &path);
    Q_INVOKABLE void removeFile();
    Q_INVOKABLE void selectStation(const QString &name);
    // "Start Upload": behind "Create Menu Item"; closeRequested when the server took every row.
    // When it skipped rows (or refused the file for its rows) the sheet stays open and lists them.
    Q_INVOKABLE void startUpload();
    QCoro::Task<bool> runUpload();
    // "Sample": the template file through the platform's save dialog.
    Q_INVOKABLE void saveTemplate();
    QCoro::Task<bool> runSaveTemplate();

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    struct File {
        QString name;
        QString path;
        QByteArray bytes;
        qint64 size = 0;
    };
    CatalogueDomain &m_catalogue;
    AdminDomain &m_admin;
    std::optional<File> m_file;
    QString m_station;
    quenmora::controller::FormSubmission m_submission;
    QStringList m_categories, m_menus;
    QString m_resultText;
    QStringList m_skippedRows;
    QString m_fileRefusal;
    // Counts the files chosen and removed, so that an answer names only the file it was about.
    quint64 m_fileTurn = 0;
    void clearResult();
};
