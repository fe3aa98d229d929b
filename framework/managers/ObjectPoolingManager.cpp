/*
 * Hands out reusable copies of templates instead of making a new one for each request. Every
 * template has a queue in objectsInstances and a record in templatesToRecords that says whether
 * the queue may grow. A request takes the head of the queue, or a fresh copy from
 * ExpandObjectPool, and GetPoolable then prepares, activates and places it. Instances stay in
 * their queue while in use, and being active is what marks them as busy.
 */
#include "framework/managers/ObjectPoolingManager.h"

#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace Vog::Managers {

using Platform::Format;
using Platform::Log;

void ObjectPoolingManager::PreparePool(const std::vector<TemplatePoolRecord>& additional,
                                       std::string_view additionalPoolName) {
    // The old copies go before the records are cleared and the queues refilled, so nothing from
    // the previous setup counts towards the new starting numbers.
    DestroyAllObjectsInstancesInPool();
    templatesToRecords.clear();
    for (std::size_t i = 0; i < generalTemplatesPool.size(); ++i) {
        AddTemplateToPoolRecord(generalTemplatesPool[i], static_cast<int>(i), GENERAL_POOL_LABEL);
    }
    for (std::size_t i = 0; i < additional.size(); ++i) {
        AddTemplateToPoolRecord(additional[i], static_cast<int>(i), additionalPoolName);
    }
}

void ObjectPoolingManager::AddTemplateToPool(std::string_view objectTemplate, int startingInstances) {
    // The index and the "runtime" label serve only the error message; a template added this way
    // may grow on demand.
    AddTemplateToPoolRecord({std::string(objectTemplate), startingInstances, true}, 0, "runtime");
}

void ObjectPoolingManager::AddTemplateToPoolRecord(const TemplatePoolRecord& record, int index,
                                                   std::string_view poolLabel) {
    if (record.objectToPool.empty()) {
        Log::Error(Format("Pooling manager got some missing reference in {0} records to pool at index: {1}.",
                          poolLabel, index));
        return;
    }
    const bool known = objectsInstances.contains(record.objectToPool);
    objectsInstances.try_emplace(record.objectToPool);
    // Tops the queue up instead of adding the full number: a template with 3 instances from the
    // general pool and a record asking for 5 gets 2 more.
    while (static_cast<int>(InstanceCount(record.objectToPool)) < record.startingInstancesNum) {
        // A failed copy does not lengthen the queue, so without the break this loop would never
        // end.
        if (!ExpandObjectPool(record.objectToPool)) {
            break;
        }
    }
    // The first record for a template wins, so a later one can raise the number of instances but
    // not change dynamicallyExpand. For a new template this must come after the loop, since
    // ExpandObjectPool has by then stored a default record that has to be replaced.
    if (!known) {
        templatesToRecords.insert_or_assign(record.objectToPool, record);
    }
}

// Makes one copy, initializes it, leaves it inactive and puts it at the back of the template's
// queue. Returns null, with the queue unchanged, when the copy fails or has no poolable component.
PoolableAbstract* ObjectPoolingManager::ExpandObjectPool(std::string_view objectTemplate) {
    Platform::Object* instance =
        Platform::Engine::Current().GetTemplates().Copy(objectTemplate, &GetObject());
    if (!instance) {
        return nullptr;
    }
    PoolableAbstract* poolable = instance->GetComponent<PoolableAbstract>();
    if (!poolable) {
        Log::Error(Format("Pooling manager: template {0} has no poolable component", objectTemplate));
        instance->SetActive(false);
        return nullptr;
    }
    poolable->Initialize();
    instance->SetActive(false);
    auto [queue, created] = objectsInstances.try_emplace(std::string(objectTemplate));
    // A template that reaches the pool without a record gets one that allows growth. A newly made
    // queue also replaces any old record, which can outlive its queue after
    // DestroyAllObjectsInstancesInPool.
    if (created || !templatesToRecords.contains(objectTemplate)) {
        templatesToRecords.insert_or_assign(std::string(objectTemplate),
                                            TemplatePoolRecord{std::string(objectTemplate), 1, true});
    }
    queue->second.emplace_back(poolable);
    return poolable;
}

// The head moves to the back whatever happens to it, so the queue rotates through every instance.
PoolableAbstract* ObjectPoolingManager::TakeHead(Queue& queue, std::string_view objectTemplate) {
    while (!queue.empty() && !queue.front()) {
        Log::Error(
            Format("Pooling manager: a pooled object of template {0} has been destroyed; the code that "
                   "destroyed it must be fixed",
                   objectTemplate));
        queue.pop_front();
    }
    // An empty queue (a template pooled with no instances) grows instead of being read past its end.
    if (queue.empty()) {
        return ExpandObjectPool(objectTemplate);
    }
    PoolableAbstract* head = queue.front().Get();
    // Only the head is examined. If it is busy and growth is allowed, a new copy joins the back
    // and the head keeps its place. If growth is off, the busy head is handed out again: with a
    // queue of a, b, c, the fourth request returns a even if it is still in use.
    if (head->GetObject().ActiveSelf() && templatesToRecords[std::string(objectTemplate)].dynamicallyExpand) {
        return ExpandObjectPool(objectTemplate);
    }
    queue.pop_front();
    queue.emplace_back(head);
    return head;
}

PoolableAbstract* ObjectPoolingManager::GetDirtyPoolable(std::string_view objectTemplate) {
    const auto queue = objectsInstances.find(objectTemplate);
    if (queue == objectsInstances.end()) {
        Log::Error(
            Format("Pooling manager: template {0} is not in the pool and is obtained independently; add "
                   "it to the general or an additional pool",
                   objectTemplate));
        // The copy is registered with a queue and a record, so later requests for this template
        // take the normal path and log no such error.
        return ExpandObjectPool(objectTemplate);
    }
    return TakeHead(queue->second, objectTemplate);
}

PoolableAbstract* ObjectPoolingManager::GetPoolable(std::string_view objectTemplate,
                                                    Platform::Vector3 position, float rotation) {
    PoolableAbstract* poolable = GetDirtyPoolable(objectTemplate);
    if (!poolable) {
        return nullptr;
    }
    // The order matters to poolables: the first hook runs before activation, the second once the
    // object is active and has its new position and rotation. Code that runs during SetActive
    // comes before this placement.
    poolable->PrepareBeforeActivation();
    Platform::Object& object = poolable->GetObject();
    object.SetActive(true);
    object.SetPosition(position);
    object.transform.localRotation = rotation;
    poolable->PrepareAfterActivation();
    return poolable;
}

Platform::Object* ObjectPoolingManager::GetSceneObject(std::string_view objectTemplate,
                                                       Platform::Vector3 position, float rotation) {
    PoolableAbstract* poolable = GetPoolable(objectTemplate, position, rotation);
    return poolable ? &poolable->GetObject() : nullptr;
}

Platform::Component* ObjectPoolingManager::GetMainComponent(std::string_view objectTemplate,
                                                            Platform::Vector3 position, float rotation) {
    PoolableAbstract* poolable = GetPoolable(objectTemplate, position, rotation);
    // Null can mean that no instance was available or that the instance has no main component set.
    return poolable ? poolable->mainComponent.Get() : nullptr;
}

void ObjectPoolingManager::DoOnEveryInstanceOfTemplateInPool(
    std::string_view objectTemplate, const std::function<void(PoolableAbstract&)>& action) {
    const auto queue = objectsInstances.find(objectTemplate);
    if (queue == objectsInstances.end()) {
        return;
    }
    // Destroyed instances are skipped without a message. The action should leave this template's
    // queue alone, because the loop is walking it.
    for (const auto& poolable : queue->second) {
        if (poolable) {
            action(*poolable);
        }
    }
}

void ObjectPoolingManager::DeactivateAllObjectsInstancesInPool() {
    for (auto& [name, queue] : objectsInstances) {
        // Instances keep their places in the queues and can be handed out again.
        DoOnEveryInstanceOfTemplateInPool(name, [](PoolableAbstract& poolable) { poolable.Deactivate(); });
    }
}

void ObjectPoolingManager::DestroyAllObjectsInstancesInPool() {
    for (auto& [name, queue] : objectsInstances) {
        DoOnEveryInstanceOfTemplateInPool(
            name, [](PoolableAbstract& poolable) { Platform::Destroy(poolable.GetObject()); });
    }
    // Drops the references to the destroyed objects, so a later request does not find them at the
    // head of a queue. The records stay; PreparePool clears those itself.
    objectsInstances.clear();
}

// Counts queue entries, whether active, inactive or destroyed but not yet removed by TakeHead; an
// unknown template gives 0.
std::size_t ObjectPoolingManager::InstanceCount(std::string_view objectTemplate) const {
    const auto queue = objectsInstances.find(objectTemplate);
    return queue == objectsInstances.end() ? 0 : queue->second.size();
}

} // namespace Vog::Managers
