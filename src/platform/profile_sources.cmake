list(APPEND QV_PLATFORM_BASE_SOURCES profile.cpp profile_cache.cpp profile_document.cpp profile_file.cpp profile_lines.cpp
     profile_path.cpp)
