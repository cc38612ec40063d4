/*
 * Loads a named layout through FormBuilder, then fills each host widget whose "include" property
 * names another layout, nesting up to eight levels. Hosts that are also marked "deferred" get an
 * event filter and a pending flag instead. They are filled on their first Show or through
 * loadDeferred. After each load, widget ids are assigned and ILayoutCreated widgets are notified,
 * either over the whole tree or, for deferred content, over that content alone.
 */
#include "ui/toolkit/LayoutLoader.h"

#include "ui/toolkit/ControlRegistry.h"
#include "ui/toolkit/LayoutCreated.h"
#include "ui/toolkit/Trace.h"
#include "ui/toolkit/UiResources.h"
#include "ui/toolkit/WidgetIds.h"

#include <QApplication>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

namespace kb {

namespace {

// Included layouts may include others; a cycle stops here.
constexpr int kMaxIncludeDepth = 8;

// Marks a deferred host whose content is still to be loaded.
constexpr char kPendingProperty[] = "kbIncludePending";

// Notifies the root first, then every descendant, so included content is notified too. It is
// called only after the includes are in place.
void notifyCreated(QWidget* root) {
  if (auto* c = dynamic_cast<ILayoutCreated*>(root)) c->onLayoutCreated();
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (auto* c = dynamic_cast<ILayoutCreated*>(w)) c->onLayoutCreated();
  }
}

// Whether a style sheet already reaches widgets placed in `parent`.
bool isStyled(const QWidget* parent) {
  if (qApp && !qApp->styleSheet().isEmpty()) return true;
  for (const QWidget* w = parent; w; w = w->parentWidget()) {
    if (!w->styleSheet().isEmpty()) return true;
  }
  return false;
}

}  // namespace

LayoutLoader::LayoutLoader(const UiResources& resources, const ControlRegistry& registry,
                           QObject* parent)
    : QObject(parent),
      resources_(resources),
      builder_(resources.index().folder(), [&registry](const QString& className, QWidget* p) {
        return registry.create(className, p);
      }) {}

QWidget* LayoutLoader::loadLayout(const QString& typedName, QWidget* parent) {
  QWidget* root = loadContent(typedName, parent, 0);
  if (!root) return nullptr;
  assignWidgetIds(root);
  notifyCreated(root);
  // Skipped when the application or an ancestor already has a style sheet, for example after
  // applyProgramStyle has set one on the app.
  if (!isStyled(parent)) root->setStyleSheet(resources_.styleSheet());
  return root;
}

QWidget* LayoutLoader::loadContent(const QString& typedName, QWidget* parent, int depth) {
  QByteArray bytes = resources_.index().read(typedName);
  if (bytes.isEmpty()) {
    trace(QStringLiteral("layout [%1] not found").arg(typedName));
    return nullptr;
  }
  QWidget* root = builder_.build(bytes, parent);
  if (!root) {
    trace(QStringLiteral("layout [%1] failed: %2").arg(typedName, builder_.error()));
    return nullptr;
  }
  loadIncludes(root, depth);
  return root;
}

void LayoutLoader::loadIncludes(QWidget* root, int depth) {
  // Top-level content loads at depth 0 and each include adds one, so a chain nested eight deep
  // stops adding content. A layout that includes itself stops there too.
  if (depth >= kMaxIncludeDepth) return;
  // The list is taken before any include is added. Content loaded below handles its own hosts in
  // its nested loadContent call.
  const auto all = root->findChildren<QWidget*>();
  for (QWidget* host : all) {
    if (host->property("include").toString().isEmpty()) continue;
    if (host->property("deferred").toBool()) {
      host->setProperty(kPendingProperty, true);
      host->installEventFilter(this);
      continue;
    }
    includeInto(host, depth);
  }
}

QWidget* LayoutLoader::includeInto(QWidget* host, int depth) {
  QWidget* content = loadContent(host->property("include").toString(), host, depth + 1);
  if (!content) return nullptr;
  auto* layout = host->layout() ? host->layout() : new QVBoxLayout(host);
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) box->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  return content;
}

void LayoutLoader::loadDeferredHost(QWidget* host) {
  // The filter and the flag are cleared first, so a later Show or loadDeferred pass never loads
  // the host twice, even when the include fails.
  host->removeEventFilter(this);
  host->setProperty(kPendingProperty, QVariant());
  // Depth restarts at 0, so the eight-level limit counts from each deferred host.
  QWidget* content = includeInto(host, 0);
  if (!content) return;
  assignWidgetIds(content);
  notifyCreated(content);
  if (deferredHandler_) deferredHandler_(content);
  // Shown with its host, not a turn of the event loop later as a layout would show it.
  if (host->isVisible()) content->show();
}

void LayoutLoader::loadDeferred(QWidget* root) {
  if (!root) return;
  // Until none is left: a deferred content may hold deferred hosts of its own.
  for (bool loaded = true; loaded;) {
    loaded = false;
    QList<QWidget*> hosts = root->findChildren<QWidget*>();
    // The root is prepended because findChildren returns only descendants.
    hosts.prepend(root);
    for (QWidget* host : hosts) {
      if (!host->property(kPendingProperty).toBool()) continue;
      loadDeferredHost(host);
      // Another pass follows, because hosts marked pending inside the new content were not in this
      // pass's list.
      loaded = true;
    }
  }
}

bool LayoutLoader::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->property(kPendingProperty).toBool())
    loadDeferredHost(static_cast<QWidget*>(watched));
  return QObject::eventFilter(watched, event);
}

}  // namespace kb
