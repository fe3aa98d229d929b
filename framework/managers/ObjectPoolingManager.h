#pragma once
// ObjectPoolingManager: for each template, a first-in first-out queue of ready, switched-off instances
// that are handed out on request and reused once they have switched themselves off. Templates are the
// engine's named templates; each instance carries a PoolableAbstract.

#include "framework/managers/Manager.h"
#include "framework/managers/PoolableAbstract.h"
#include "platform/core/Math.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

struct TemplatePoolRecord {
    std::string objectToPool; // a template name
    int startingInstancesNum = 20;
    bool dynamicallyExpand = true;
};

class ObjectPoolingManager : public Manager<ObjectPoolingManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::ObjectPoolingManager";
    static constexpr std::string_view GENERAL_POOL_LABEL = "general";

    std::vector<TemplatePoolRecord> generalTemplatesPool;

    // Rebuilds every pool from the general records and, when given, an additional list.
    void PreparePool(const std::vector<TemplatePoolRecord>& additional = {},
                     std::string_view additionalPoolName = {});
    void AddTemplateToPool(std::string_view objectTemplate, int startingInstances);
    void AddTemplateToPoolRecord(const TemplatePoolRecord& record, int index, std::string_view poolLabel);

    // An instance switched on at the position; none only when the template cannot be built.
    PoolableAbstract* GetPoolable(std::string_view objectTemplate, Platform::Vector3 position = {},
                                  float rotation = 0);
    Platform::Object* GetSceneObject(std::string_view objectTemplate, Platform::Vector3 position = {},
                                     float rotation = 0);
    Platform::Component* GetMainComponent(std::string_view objectTemplate, Platform::Vector3 position = {},
                                          float rotation = 0);

    void DoOnEveryInstanceOfTemplateInPool(std::string_view objectTemplate,
                                           const std::function<void(PoolableAbstract&)>& action);
    void DeactivateAllObjectsInstancesInPool();
    void DestroyAllObjectsInstancesInPool();

    std::size_t InstanceCount(std::string_view objectTemplate) const;

private:
    using Queue = std::deque<Platform::Ref<PoolableAbstract>>;

    PoolableAbstract* ExpandObjectPool(std::string_view objectTemplate);
    PoolableAbstract* GetDirtyPoolable(std::string_view objectTemplate);
    PoolableAbstract* TakeHead(Queue& queue, std::string_view objectTemplate);

    std::map<std::string, Queue, std::less<>> objectsInstances;
    std::map<std::string, TemplatePoolRecord, std::less<>> templatesToRecords;
};

} // namespace Vog::Managers
