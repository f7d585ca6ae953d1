// local stub until the module entry is merged
