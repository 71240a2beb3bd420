#pragma once
// Storyboards as a registry: a storyboard name holds scenes, each a factory that builds a controller in code
// plus the segues the scene declares. "Does the storyboard have this segue" is a look-up in those declarations.
//
// A scene's controller builds its tree in loadView; outlets are members. Embed segues of a scene run when its
// view loads, after loadView and before viewDidLoad, without a sender: the destination becomes a child whose view
// fills the container view named by the segue (its accessibility id; empty: the root view).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/ViewController.h"

namespace plat {

enum class SegueKind {
  Present,  // modal, with the template's style and transition when given
  Show,     // pushed when the source is in a navigation controller, else presented
  Embed,    // a child in a container view, when the source's view loads
  Custom,   // the template's factory makes the segue; its perform does the work
};

class Segue {
 public:
  Segue(std::string id, ViewController& source, ViewControllerPtr destination, SegueKind kind = SegueKind::Custom,
        bool animated = true);
  virtual ~Segue() = default;
  const std::string& identifier() const { return id_; }
  ViewController& source() const { return *source_; }
  const ViewControllerPtr& destination() const { return destination_; }
  SegueKind kind() const { return kind_; }
  bool animated() const { return animated_; }
  // Present: source presents the destination. Show: pushes or presents. Embed: adds the destination as a
  // child in the container view. Custom: nothing here (subclasses override).
  virtual void perform();

  // For Embed segues: the accessibility id of the container view.
  std::string container;

 private:
  std::string id_;
  ViewController* source_;
  ViewControllerPtr destination_;
  SegueKind kind_;
  bool animated_;
};

// Built with a constructor and chained setters, so scenes read like a storyboard's outline:
//   SegueTemplate("OpenShop", SegueKind::Present, "Shop").withStyle(ModalStyle::Custom)
struct SegueTemplate {
  SegueTemplate(std::string segueId, SegueKind segueKind, std::string destinationId)
      : id(std::move(segueId)), kind(segueKind), destination(std::move(destinationId)) {}
  SegueTemplate& inContainer(std::string viewId) & {
    container = std::move(viewId);
    return *this;
  }
  SegueTemplate&& inContainer(std::string viewId) && { return std::move(inContainer(std::move(viewId))); }
  SegueTemplate& notAnimated() & {
    animated = false;
    return *this;
  }
  SegueTemplate&& notAnimated() && { return std::move(notAnimated()); }
  SegueTemplate& withStyle(ModalStyle s) & {
    style = s;
    return *this;
  }
  SegueTemplate&& withStyle(ModalStyle s) && { return std::move(withStyle(s)); }
  SegueTemplate& withTransition(TransitionStyle t) & {
    transition = t;
    return *this;
  }
  SegueTemplate&& withTransition(TransitionStyle t) && { return std::move(withTransition(t)); }
  using Factory = std::function<std::unique_ptr<Segue>(ViewController& src, ViewControllerPtr dst)>;
  SegueTemplate& madeBy(Factory f) & {
    custom = std::move(f);
    return *this;
  }
  SegueTemplate&& madeBy(Factory f) && { return std::move(madeBy(std::move(f))); }

  std::string id;
  SegueKind kind;
  std::string destination;  // scene id in the same storyboard
  std::string container;    // Embed: accessibility id of the container view ("" = the root view)
  bool animated = true;
  std::optional<ModalStyle> style;
  std::optional<TransitionStyle> transition;
  // Custom: makes the segue (src, dst); a Custom template without it is refused with a log line.
  Factory custom;
};

struct SceneTemplate {
  SceneTemplate(std::string sceneId, std::function<ViewControllerPtr()> factory,
                std::vector<SegueTemplate> sceneSegues = {}, bool isInitial = false)
      : id(std::move(sceneId)), make(std::move(factory)), segues(std::move(sceneSegues)), initial(isInitial) {}
  std::string id;
  std::function<ViewControllerPtr()> make;
  std::vector<SegueTemplate> segues;
  bool initial = false;  // the scene instantiateInitial makes (else the first)
};

class Storyboard : public std::enable_shared_from_this<Storyboard> {
 public:
  // Defines (or replaces) a storyboard. Controllers made from a replaced one keep the old definition.
  static void define(std::string name, std::vector<SceneTemplate> scenes);
  // Unknown: nullptr and a log line.
  static const Storyboard* named(std::string_view name);
  static bool exists(std::string_view name);

  // A new controller of that scene, with its storyboard and scene id set and awakeFromBuild called; an unknown
  // scene (or a factory that makes nothing) gives nullptr and a log line.
  ViewControllerPtr instantiate(std::string_view sceneId) const;
  // The scene marked initial (else the first one).
  ViewControllerPtr instantiateInitial() const;

  const std::string& name() const { return name_; }
  const SceneTemplate* scene(std::string_view sceneId) const;
  const SegueTemplate* segue(std::string_view sceneId, std::string_view segueId) const;

  Storyboard(std::string name, std::vector<SceneTemplate> scenes);

 private:
  std::string name_;
  std::vector<SceneTemplate> scenes_;
};

// Views built in code under a name, as an interface file would hold them.
class Nibs {
 public:
  static void define(std::string name, std::function<std::vector<ViewPtr>(std::any owner)> build);
  // The built views, with awakeFromBuild called on every view of each tree (parents first); an unknown name
  // gives nothing and a log line.
  static std::vector<ViewPtr> instantiate(std::string_view name, std::any owner = {});
  static bool exists(std::string_view name);
};

}  // namespace plat
