#pragma once

#include "ui/toolkit/FormBuilder.h"

#include <QObject>

#include <functional>

namespace kb {

class ControlRegistry;
class UiResources;

// Loads the layouts of the resource folder (Qt Designer .ui documents) at run time.
// Registered controls are created through the registry; a widget with the property
// "include" receives the named layout as its content (how one layout, the colour panel,
// appears in two containers). After loading, every named widget gets its numeric id and
// every control is told that its layout is complete. A layout placed where no style
// sheet reaches yet (a window of its own, or a host without one) gets the resource
// folder's style sheet.
//
// A host that also has the property "deferred" set receives its content only when it is
// first shown (the pages of a window that the start does not show), as long as the loader
// lives; the content is then handed to the deferred-content handler.
class LayoutLoader : public QObject {
 public:
  // Called with the content of a deferred host once it is loaded, ids given and its
  // controls told that their layout is complete.
  using ContentHandler = std::function<void(QWidget* content)>;

  LayoutLoader(const UiResources& resources, const ControlRegistry& registry,
               QObject* parent = nullptr);

  // Loads "LAYOUT:name" (or any typed name of the index); nullptr when it does not load.
  QWidget* loadLayout(const QString& typedName, QWidget* parent = nullptr);
  void setDeferredHandler(ContentHandler handler) { deferredHandler_ = std::move(handler); }
  // Loads the content of every deferred host of the tree under root (root included) that has
  // none yet, as its first showing would.
  void loadDeferred(QWidget* root);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* loadContent(const QString& typedName, QWidget* parent, int depth);
  void loadIncludes(QWidget* root, int depth);
  // Loads one host's include into it; nullptr when it does not load.
  QWidget* includeInto(QWidget* host, int depth);
  void loadDeferredHost(QWidget* host);

  ContentHandler deferredHandler_;

  const UiResources& resources_;
  FormBuilder builder_;
};

}  // namespace kb
