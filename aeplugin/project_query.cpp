#include "aeplugin/project_query.h"

#include "aeplugin/ae_exception.h"
#include "aeplugin/suite_holder.h"

bool HasOpenProject() {
  const Suite<aehost::ProjSuite2> projects;
  std::int32_t count = 0;
  check(projects->GetNumProjects(&count), "getting the number of projects");
  return count > 0;
}
