/*
 * Keeps a scene's objects and components in creation order and takes them from Awake and Start
 * through the frame hooks to destruction. An object or component stores its own index in the
 * scene's lists, so removal just blanks that slot, and Compact later closes the holes and
 * renumbers. A component is listed by Register, woken by Awaken, and then waits in the start queue
 * until RunStarts finds it active and enabled; the hook passes skip it before that. MarkForDestroy
 * queues removals and FlushDestroys carries them out, so positions hold while the lists are
 * walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Objects and components draw on the same counter, so their order stays comparable after Adopt
// moves them to another scene. The first number given is 1.
std::uint64_t NextOrder() {
  static std::uint64_t order = 0;  // creation order across every scene of the process
  return ++order;
}
}  // namespace

Scene::Scene(SceneManager& manager, std::string name) : manager_(&manager), name_(std::move(name)) {}

// The entries stay in the vector while their systems are freed one by one in the order added, so a
// lookup made meanwhile gets null for a system already gone.
Scene::~Scene() {
  DestroyAll();
  // Systems go after the objects: components unregister from them as they die.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system.reset();
}

SceneSystem* Scene::system(SystemKey key) const {
  for (const SystemEntry& e : systems_)
    if (e.key == key) return e.system.get();
  return nullptr;
}

void Scene::SetSystem(SystemKey key, std::unique_ptr<SceneSystem> s) {
  for (SystemEntry& e : systems_)
    if (e.key == key) {
      // The new system takes over the old one's slot, so replacing a system does not change its
      // place in the step order.
      e.system = std::move(s);
      return;
    }
  systems_.push_back({key, std::move(s)});
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *go;
  ref.order_ = NextOrder();
  // The index must match the slot: Release and DestroyObjectNow compare the two and leave the list
  // alone when they differ.
  ref.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  if (parent) ref.transform().SetParent(parent, false);
  manager_->NoteLookupChange();
  return ref;
}

std::size_t Scene::objectCount() const {
  std::size_t n = 0;
  for (auto& o : objects_)
    if (o) ++n;
  return n;
}

// A plain name matches an active object at any depth, but the first part of a path must name a
// root. "Canvas/Panel" splits at 6: a root called "Canvas" is asked for its child "Panel". If that
// child is missing or inactive, the search goes on to the next root of the same name.
GameObject* Scene::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : objects_)
      if (o && o->activeInHierarchy() && o->name() == path) return o.get();
    return nullptr;
  }
  std::string_view rootName = path.substr(0, slash);
  for (auto& o : objects_)
    if (o && !o->transform().parent() && o->name() == rootName) {
      GameObject* found = o->FindChild(path.substr(slash + 1));
      if (found && found->activeInHierarchy()) return found;
    }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
}

void Scene::Register(Component& c) {
  c.order_ = NextOrder();
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  ListHooks(c);
}

void Scene::ListHooks(Component& c) {
  // Bit k of hooks_ selects list k: 0 FixedUpdate, 1 Update, 2 LateUpdate. A value of 5 (binary
  // 101) puts the component in lists 0 and 2.
  for (int k = 0; k < 3; ++k)
    if (c.hooks_ & (1u << k)) {
      c.hookIndex_[k] = static_cast<std::uint32_t>(hookLists_[k].size());
      hookLists_[k].push_back(&c);
    }
}

void Scene::UnlistHooks(Component& c) {
  for (int k = 0; k < 3; ++k)
    if (c.hooks_ & (1u << k)) {
      std::vector<Component*>& list = hookLists_[k];
      // The slot is blanked, not erased, because RunHook may be walking this list by index. The
      // comparison keeps a stale index from blanking another component's slot.
      if (c.hookIndex_[k] < list.size() && list[c.hookIndex_[k]] == &c) list[c.hookIndex_[k]] = nullptr;
    }
}

// Wakes a component once, or queues it while a build scope is open. The flags are set before the
// callbacks they stand for, so a nested call does not run Awake or OnEnable again.
void Scene::Awaken(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  if (buildDepth_ > 0) {
    if (std::find(awakeQueue_.begin(), awakeQueue_.end(), &c) == awakeQueue_.end()) awakeQueue_.emplace_back(&c);
    return;
  }
  c.awoken_ = true;
  c.Awake();
  if (c.destroyed_) return;
  if (c.enabled_ && c.owner_->activeInHierarchy() && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    c.OnEnable();
  }
  // Queued even when disabled or in an inactive object; RunStarts leaves such an entry in place
  // until it can start.
  startQueue_.emplace_back(&c);
  startPending_ = true;
}

void Scene::EndBuild() {
  // With two scopes open the inner one takes the depth from 2 to 1 and returns; the outer one
  // reaches 0 and delivers the Awakes.
  if (--buildDepth_ > 0) return;
  // Awake in creation order; Awake may create more objects (awoken at once), or destroy
  // one still waiting here, or one that moved to the kept scene meanwhile.
  std::vector<Handle<Component>> queue;
  // Working on a swapped-out list lets an Awake open a build scope of its own, which fills
  // awakeQueue_ afresh without disturbing this loop.
  queue.swap(awakeQueue_);
  // Empty handles must go before the sort, whose comparison dereferences both sides.
  queue.erase(std::remove_if(queue.begin(), queue.end(), [](const Handle<Component>& h) { return !h; }), queue.end());
  std::sort(queue.begin(), queue.end(),
            [](const Handle<Component>& a, const Handle<Component>& b) { return a->order_ < b->order_; });
  for (const Handle<Component>& h : queue)
    if (Component* c = h.get(); c && !c->destroyed_ && c->owner_->activeInHierarchy()) c->owner_->scene_->Awaken(*c);
}

// Components not yet awake get their Awake here, including those EndBuild passed over because
// their object was inactive; the others just get the OnEnable they are due. The pending flag is
// raised for components already waiting in the start queue.
void Scene::NotifyActivated(GameObject& go) {
  manager_->NoteLookupChange();
  startPending_ = true;
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      Awaken(c);
    } else if (c.enabled_ && !c.enabledNotified_) {
      c.enabledNotified_ = true;
      c.OnEnable();
    }
  }
}

void Scene::RunStarts() {
  // Components waiting in an inactive object cost nothing until something changes.
  if (startQueue_.empty() || !startPending_) return;
  startPending_ = false;  // what the Starts below enable or make raises it again
  bool any = false;
  // By index: Start may create objects whose Start then runs in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c || c->started_) {
      any = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    // Set before the call, so that the entry counts as done even if Start leads back into
    // RunStarts.
    c->started_ = true;
    any = true;
    c->Start();
  }
  if (any)
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](const Handle<Component>& h) { return !h || h->started_; }),
                      startQueue_.end());
}

template <class Call>
void Scene::RunHook(int list, Call call) {
  // Components added during the pass wait for the next one.
  const std::size_t n = hookLists_[list].size();
  // The list is indexed afresh on each turn because a hook may add components and make the vector
  // reallocate. The started_ test keeps a component's hooks from running before its Start.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = hookLists_[list][i];
    if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) call(*c);
  }
}

void Scene::RunFixedUpdate() {
  RunHook(0, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
  RunHook(1, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  RunHook(2, [](Component& c) { c.LateUpdate(); });
}

void Scene::SendApplicationPause(bool paused) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Reaches components that are awake even if they are disabled, inactive or not yet started.
    if (c && c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
  }
}

void Scene::StepSystems(float dt) {
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (SceneSystem* s = systems_[i].system.get()) s->FixedStep(dt);
}

void Scene::MarkForDestroy(GameObject& go) {
  if (go.destroyPending_) return;
  go.destroyPending_ = true;
  destroyQueue_.emplace_back(&go);
}

void Scene::MarkForDestroy(Component& c) {
  // Marking a component twice queues two handles; by the second, the component is gone or flagged
  // destroyed, and nothing more happens.
  if (c.destroyed_) return;
  componentDestroyQueue_.emplace_back(&c);
}

void Scene::FlushDestroys() {
  // OnDisable or OnDestroy may mark more things, so the loop repeats until both queues are empty.
  // Each batch is swapped out first, since those marks would otherwise grow the vector being
  // walked.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& h : comps)
      if (Component* c = h.get()) DestroyComponentNow(*c);
    std::vector<Handle<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& h : objs)
      if (GameObject* go = h.get()) DestroyObjectNow(*go);
  }
  if (needsCompact_) Compact();
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* ch : go.transform().children()) CollectSubtree(ch->gameObject(), out);
}
}  // namespace

// OnDisable runs only if OnEnable was delivered, and OnDestroy only if Awake was. Scheduled calls
// and routines are cancelled after both, which also catches those the two callbacks have just
// started.
void Scene::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  GameObject& go = *c.owner_;
  if (c.enabledNotified_) {
    c.enabledNotified_ = false;
    c.OnDisable();
  }
  bool wasAwake = c.awoken_;
  c.destroyed_ = true;
  if (wasAwake) c.OnDestroy();
  manager_->scheduler().CancelAll(c);
  manager_->routines().StopAll(c);
  if (c.sceneIndex_ < components_.size() && components_[c.sceneIndex_] == &c) components_[c.sceneIndex_] = nullptr;
  UnlistHooks(c);
  awakeQueue_.erase(std::remove(awakeQueue_.begin(), awakeQueue_.end(), &c), awakeQueue_.end());
  needsCompact_ = true;
  // When the whole object is going, the component stays in the object's list, because
  // DestroyObjectNow is walking that list by index; it is freed along with the object.
  if (!go.destroying_) {
    // Removing a single component: free it now.
    auto& v = go.components_;
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == &c) {
        // Held until the slot is erased, so the component's destructor runs when the object's list
        // no longer contains it.
        std::unique_ptr<Component> keep = std::move(*it);
        v.erase(it);
        break;
      }
    // The object's mask is the union of its components' hooks, so it must be rebuilt: another
    // component may still need the same bit.
    go.componentHooks_ = 0;
    for (auto& other : v) go.componentHooks_ |= other->hooks_;
  }
}

void Scene::DestroyObjectNow(GameObject& root) {
  if (root.destroying_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // The whole group is flagged before the first callback, so a nested destroy of a member returns
  // at once and no component list shrinks during the loops below.
  for (GameObject* go : subtree) go->destroying_ = true;
  // A group may hang across scenes (a kept object's child made by the level): each
  // object leaves the lists of the scene it belongs to, not those of the group's top.
  for (GameObject* go : subtree)
    for (std::size_t i = 0; i < go->components_.size(); ++i) go->scene_->DestroyComponentNow(*go->components_[i]);
  root.transform().SetParent(nullptr, true);
  // Children first, so that no transform points at a freed parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    Scene& owner = *go->scene_;
    if (go->sceneIndex_ < owner.objects_.size() && owner.objects_[go->sceneIndex_].get() == go) {
      go->transform_.children_.clear();
      go->transform_.parent_ = nullptr;
      // Moving the pointer out blanks the slot before the object's destructor runs at the end of
      // this block.
      std::unique_ptr<GameObject> dead = std::move(owner.objects_[go->sceneIndex_]);
      owner.needsCompact_ = true;
    }
  }
}

// Closes the holes without changing the order: [A, null, B] becomes [A, B] and B's index drops
// from 2 to 1. It must not run while a list is being walked by index, since entries would shift
// under the walk.
void Scene::Compact() {
  needsCompact_ = false;
  std::size_t w = 0;
  for (std::size_t r = 0; r < objects_.size(); ++r)
    if (objects_[r]) {
      objects_[r]->sceneIndex_ = w;
      if (w != r) objects_[w] = std::move(objects_[r]);
      ++w;
    }
  objects_.resize(w);
  w = 0;
  for (std::size_t r = 0; r < components_.size(); ++r)
    if (components_[r]) {
      components_[r]->sceneIndex_ = w;
      components_[w++] = components_[r];
    }
  components_.resize(w);
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = hookLists_[k];
    w = 0;
    for (std::size_t r = 0; r < list.size(); ++r)
      if (list[r]) {
        list[r]->hookIndex_[k] = static_cast<std::uint32_t>(w);
        list[w++] = list[r];
      }
    list.resize(w);
  }
}

// Hands over ownership and leaves a null slot, or returns null if the object is not in this
// scene's list. The object's scene_ and index stay stale until Adopt sets them.
std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
  if (go.sceneIndex_ >= objects_.size() || objects_[go.sceneIndex_].get() != &go) return nullptr;
  for (auto& c : go.components_) {
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c.get())
      components_[c->sceneIndex_] = nullptr;
    UnlistHooks(*c);
  }
  needsCompact_ = true;
  return std::move(objects_[go.sceneIndex_]);
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
  if (!go) return;
  GameObject& ref = *go;
  ref.scene_ = this;
  manager_->NoteLookupChange();
  ref.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  // Appended: the adopted object is normally the newest, and the lists may be mid-iteration.
  for (auto& c : ref.components_) {
    if (c->destroyed_) continue;
    c->sceneIndex_ = components_.size();
    components_.push_back(c.get());
    ListHooks(*c);
    if (!c->started_) {
      // The old scene's start queue may still hold a handle to this component. Whichever queue
      // comes first sets started_, and the other then drops its entry.
      startQueue_.emplace_back(c.get());
      startPending_ = true;
    }
  }
}

void Scene::DestroyAll() {
  unloading_ = true;
  // The size is read again on each turn, so objects created by an OnDestroy during the unload are
  // reached too.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (go && !go->transform().parent()) DestroyObjectNow(*go);
  }
  // Anything left (a child whose root was released) goes too.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) DestroyObjectNow(*objects_[i]);
  objects_.clear();
  components_.clear();
  for (auto& list : hookLists_) list.clear();
  startQueue_.clear();
  awakeQueue_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  unloading_ = false;
}

}  // namespace engine
