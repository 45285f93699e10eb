/*
 * Builds the Java objects through which app code shows an alert dialog, as HostObjects whose
 * methods are C++ lambdas. Constructing a builder makes one Dialog that its setters, create and
 * show share; show copies it into the list of shown dialogs, from which ClickPositive later calls
 * the stored listener. The activity's runOnUiThread calls its step inline. Some lambdas hold
 * `this`, so the AlertDialogs must outlive their use.
 */
#include "platform/android/AlertDialogs.h"

#include "engine/core/Console.h"

namespace Platform::Android {

using Engine::Android::IJavaObject;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

void AlertDialogs::Install(const std::function<void(std::shared_ptr<HostObject>)>& addClass, HostObject& activity) {
    auto builderClass = std::make_shared<HostObject>("android.app.AlertDialog$Builder");
    builderClass->AddMethod("<init>", [this](const JavaArgs& args) {
        if (!HostObject::Arg<std::shared_ptr<IJavaObject>>(args, 0, "AlertDialog$Builder"))
            throw Engine::Android::AndroidJavaException("java.lang.NullPointerException: no context");
        auto dialog = std::make_shared<Dialog>();
        auto builder = std::make_shared<HostObject>("android.app.AlertDialog$Builder");
        // The builder owns its methods and they own `chain`, so a shared pointer here would make
        // the builder own itself and never be freed.
        std::weak_ptr<HostObject> self = builder;
        auto chain = [self] { return JavaValue(std::shared_ptr<IJavaObject>(self.lock())); };
        builder->AddMethod("setMessage", [dialog, chain](const JavaArgs& a) {
            dialog->message = HostObject::Arg<std::string>(a, 0, "setMessage");
            return chain();
        });
        builder->AddMethod("setCancelable", [dialog, chain](const JavaArgs& a) {
            dialog->cancelable = HostObject::Arg<bool>(a, 0, "setCancelable");
            return chain();
        });
        builder->AddMethod("setPositiveButton", [dialog, chain](const JavaArgs& a) {
            dialog->positiveButton = HostObject::Arg<std::string>(a, 0, "setPositiveButton");
            auto listener = HostObject::Arg<std::shared_ptr<IJavaObject>>(a, 1, "setPositiveButton");
            // A null listener is accepted: the button then has its text, and ClickPositive does
            // nothing.
            if (listener && listener->ClassName() != "android.content.DialogInterface$OnClickListener")
                throw Engine::Android::AndroidJavaException("java.lang.ClassCastException: " + listener->ClassName() +
                                                            " is no DialogInterface$OnClickListener");
            dialog->positiveListener = std::move(listener);
            return chain();
        });
        builder->AddMethod("create", [this, dialog](const JavaArgs&) {
            auto made = std::make_shared<HostObject>("android.app.AlertDialog");
            made->AddMethod("show", [this, dialog](const JavaArgs&) {
                Engine::Console::Log("AlertDialog: " + dialog->message);
                // A copy, so later setter calls on the builder don't alter a dialog already
                // recorded, and a second show records a second entry.
                shown_.push_back(*dialog);
                return JavaValue{};
            });
            return JavaValue(std::shared_ptr<IJavaObject>(made));
        });
        return JavaValue(std::shared_ptr<IJavaObject>(builder));
    });
    addClass(builderClass);

    activity.AddMethod("runOnUiThread", [this](const JavaArgs& args) {
        auto step = HostObject::Arg<std::shared_ptr<IJavaObject>>(args, 0, "runOnUiThread");
        if (!step) throw Engine::Android::AndroidJavaException("java.lang.NullPointerException: no Runnable");
        // Covers the step alone: the exception for a null Runnable, thrown above, still reaches
        // the caller.
        try {
            step->Call("run", {});
        } catch (const std::exception& e) {
            uiFailures_.emplace_back(e.what());
            Engine::Console::LogError(std::string("UI thread: ") + e.what());
        }
        return JavaValue{};
    });
}

void AlertDialogs::ClickPositive(std::size_t i) {
    if (i >= shown_.size() || !shown_[i].positiveListener) return;
    // The listener gets an empty value in place of the dialog, and -1 as the button. The entry
    // stays in the list, so indices keep their meaning and a dialog can be clicked again.
    shown_[i].positiveListener->Call("onClick", {JavaValue{}, JavaValue(kButtonPositive)});
}

}  // namespace Platform::Android
