#pragma once
#include <QtCore>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
