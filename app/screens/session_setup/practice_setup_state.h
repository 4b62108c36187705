#pragma once

#include "screens/session_setup/session_setup_state.h"

#include <QQmlParserStatus>

// The UTME and WAEC practice screens and the UTME computer-based test: subjects with questions
// in the track (`track` "utme" or "waec"), one to four slots for practice, four fixed ones for
// the test. The subjects load once the screen has set its properties.
class PracticeSetupState : public SessionSetupState, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(bool computerBasedTest READ computerBasedTest WRITE setComputerBasedTest NOTIFY
                   computerBasedTestChanged)

public:
    explicit PracticeSetupState(QObject* parent = nullptr);

    QString track() const { return m_track; }
    void setTrack(const QString& track);
    bool computerBasedTest() const { return m_computerBasedTest; }
    void setComputerBasedTest(bool test);

    // "Add" and "Remove" change the practice slots; the test's four never change.
    Q_INVOKABLE void addSlot();
    Q_INVOKABLE void removeSlot();
    // Reads the track's subjects again (the screen does so each time it is built).
    Q_INVOKABLE void reload();

    void classBegin() override {}
    void componentComplete() override { reload(); }

signals:
    void trackChanged();
    void computerBasedTestChanged();

protected:
    QuestionSetHolder* questions() const override;
    QCoro::Task<int> fetchSet(SubjectProvider::Choice choice) override;
    QString sessionRoute() const override;
    bool refreshesConfig() const override;

private:
    bool isWaec() const { return m_track == QLatin1String("waec"); }

    QString m_track = QStringLiteral("utme");
    bool m_computerBasedTest = false;
};
