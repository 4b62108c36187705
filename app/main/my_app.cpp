/*
 * Registers a factory for each state holder and builds a holder the first time it is asked for.
 * The constructor only fills m_factories; holder<T>() goes through holderFor(), which returns the
 * object kept under the class name or runs the factory and keeps its result in m_holders. Where
 * one holder needs another, a lambda looks it up only when it runs, so the order of registration
 * does not matter. The destructor deletes the holders that were built.
 */
#include "main/my_app.h"

#include "main/detached_task.h"
#include "providers/answer_provider.h"
#include "providers/challenge_provider.h"
#include "providers/config_provider.h"
#include "providers/forum_provider.h"
#include "providers/info_update_provider.h"
#include "providers/putme/answer_putme_provider.h"
#include "providers/putme/faculty_putme_provider.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/option_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/score_provider.h"
#include "providers/setting_provider.h"
#include "providers/stats_holder.h"
#include "providers/study_note_provider.h"
#include "providers/subject_provider.h"
#include "providers/theme_provider.h"
#include "providers/user_provider.h"
#include "providers/version_provider.h"
#include "providers/waec/answer_waec_provider.h"
#include "providers/waec/option_waec_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "providers/wwtbam_provider.h"
#include "routes/navigator.h"
#include "screens/dashboard/shell_actions.h"
#include "screens/global_components/snack_bar.h"

#include <QMetaObject>

namespace {
MyApp* g_instance = nullptr;
}

MyApp::MyApp(int theme, QObject* parent) : QObject(parent), m_theme(theme) {
    g_instance = this;
    // Each holder with what it starts (without waiting) when it is created.
    registerHolder<UserProvider>([this] {
        auto* users = new UserProvider(nullptr);
        // A first start holds the default configuration until the service can be asked.
        connect(users, &UserProvider::tokenStored, users, [this] {
            // Looked up when the signal fires, not when the UserProvider is built. If nothing has
            // asked for the ConfigProvider by then, it is created here and its factory starts
            // getAll() first.
            startDetached(holder<ConfigProvider>()->fetchFromServiceTask(),
                          QStringLiteral("ConfigProvider - fetchFromService"));
        });
        // Started after the connection above: a coroutine runs at once up to its first suspension,
        // and a token stored that early must not be missed.
        startDetached(users->getByToken(), QStringLiteral("UserProvider - getByToken"));
        startDetached(users->getUserFromLocalDB(),
                      QStringLiteral("UserProvider - getUserFromLocalDB"));
        return users;
    });
    registerHolder<ConfigProvider>([] {
        // Returned without waiting for getAll(), so the first caller may get the holder before the
        // stored configuration is in it.
        auto* config = new ConfigProvider(nullptr);
        startDetached(config->getAll(), QStringLiteral("ConfigProvider - getAll"));
        return config;
    });
    registerHolder<ThemeProvider>([this] { return new ThemeProvider(m_theme); });
    registerHolder<ChallengeProvider>([] { return new ChallengeProvider(nullptr); });
    registerHolder<WWTBAMProvider>([this] {
        auto* game = new WWTBAMProvider(nullptr);
        // The dashboard's "Last Month Winner" card names the UTME game's first winner.
        connect(game, &WWTBAMHolder::rankingChanged, game, [this, game] {
            // With no winners the card keeps its present value, and first() is not called on an
            // empty list. The ChallengeProvider is created here if nothing has asked for it yet.
            if (!game->lastMonthWinners().isEmpty())
                holder<ChallengeProvider>()->setLastWinner(game->lastMonthWinners().first());
        });
        return game;
    });
    registerHolder<SettingProvider>([] { return new SettingProvider(nullptr); });
    registerHolder<VersionProvider>([] { return new VersionProvider(nullptr); });
    registerHolder<InfoUpdateProvider>([this] {
        // Takes a function instead of the user, so each call reads the user held at that moment
        // and the UserProvider is looked up only when the function is called.
        return new InfoUpdateProvider([this] { return holder<UserProvider>()->user(); }, nullptr);
    });
    registerHolder<SubjectProvider>([] {
        auto* subjects = new SubjectProvider(nullptr);
        startDetached(subjects->getAll(), QStringLiteral("SubjectProvider - getAll"));
        return subjects;
    });
    registerHolder<QuestionProvider>([] { return new QuestionProvider(nullptr); });
    registerHolder<QuestionWAECProvider>([] { return new QuestionWAECProvider(nullptr); });
    registerHolder<QuestionPUTMEProvider>([] { return new QuestionPUTMEProvider(nullptr); });
    registerHolder<OptionWAECProvider>([] { return new OptionWAECProvider(nullptr); });
    registerHolder<OptionPUTMEProvider>([] { return new OptionPUTMEProvider(nullptr); });
    registerHolder<InstitutionPUTMEProvider>([] { return new InstitutionPUTMEProvider(nullptr); });
    registerHolder<FacultyPUTMEProvider>([] { return new FacultyPUTMEProvider(nullptr); });
    registerHolder<AnswerProvider>([] { return new AnswerProvider(nullptr); });
    registerHolder<AnswerWAECProvider>([] { return new AnswerWAECProvider(nullptr); });
    registerHolder<WAECWWTBAMProvider>([] { return new WAECWWTBAMProvider(nullptr); });
    registerHolder<AnswerPUTMEProvider>([] { return new AnswerPUTMEProvider(nullptr); });
    registerHolder<ScoreProvider>([] { return new ScoreProvider(nullptr); });
    registerHolder<ScoreWAECProvider>([] { return new ScoreWAECProvider(nullptr); });
    registerHolder<ScorePUTMEProvider>([] { return new ScorePUTMEProvider(nullptr); });
    registerHolder<StatsProvider>([] { return new StatsProvider(nullptr); });
    registerHolder<StatsWAECProvider>([] { return new StatsWAECProvider(nullptr); });
    registerHolder<StatsPUTMEProvider>([] { return new StatsPUTMEProvider(nullptr); });

    // The shell's own state: the router, the notice at the bottom of the window, and what the
    // side bar and the dashboard tiles do.
    registerHolder<StudyNoteProvider>([] { return new StudyNoteProvider(nullptr); });
    registerHolder<LiteratureSummaryProvider>(
        [] { return new LiteratureSummaryProvider(nullptr); });
    registerHolder<ArticleProvider>([] { return new ArticleProvider(nullptr); });
    registerHolder<CommentProvider>([] { return new CommentProvider(nullptr); });
    registerHolder<Navigator>([] { return new Navigator(nullptr); });
    registerHolder<SnackBar>([] { return new SnackBar(nullptr); });
    registerHolder<ShellActions>([] { return new ShellActions(nullptr); });
}

MyApp::~MyApp() {
    // No factory passes this object as the parent, so the holders have to be deleted here. The
    // table keeps its pointers meanwhile: a holder's destructor must not look up another holder.
    qDeleteAll(m_holders);
    // A root made later has taken the pointer over, and then it must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

MyApp* MyApp::instance() {
    Q_ASSERT_X(g_instance, "MyApp::instance", "the root application object does not exist yet");
    return g_instance;
}

bool MyApp::exists() {
    return g_instance != nullptr;
}

QObject* MyApp::holderFor(const QMetaObject& type) {
    // The key of both tables, the same one registerHolder() stores under, so two holder classes
    // must not share a class name.
    const QByteArray name = type.className();
    if (QObject* existing = m_holders.value(name))
        return existing;
    // A class that was not registered gives an empty function: the assertion stops a debug build,
    // and elsewhere the call below throws std::bad_function_call.
    const Factory factory = m_factories.value(name);
    Q_ASSERT_X(factory, "MyApp::holder", name.constData());
    QObject* created = factory();
    // The root owns its holders; QML must never collect them.
    QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
    // Entered only after the factory has returned. A factory must therefore not ask for its own
    // class while it runs: the lookup above would find nothing and run the factory again.
    m_holders.insert(name, created);
    return created;
}
