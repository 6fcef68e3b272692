#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Signal.h"
#include "engine/render/Bitmap.h"

namespace Engine {
class Bundle;
}

namespace Tarvello::Assets {

enum class AssetRequestState : std::int32_t { Idle = 0, Downloading = 1, Loading = 2 };

/// One file download of the assets service.
class IAssetFileDownloadRequest {
 public:
  virtual ~IAssetFileDownloadRequest() = default;
  virtual bool IsDone() const = 0;
  virtual bool IsSuccessful() const = 0;
  virtual std::int32_t StatusCode() const = 0;
  virtual void SetStatusCode(std::int32_t value) = 0;
  virtual std::string Error() const = 0;
  /// Absolute; empty when the download never had one.
  virtual std::string DestinationPath() const = 0;
  /// Relative to the persistent data folder; empty until the download succeeded.
  virtual std::string DownloadedFileLocation() const = 0;
  virtual std::string FileUrl() const = 0;
  /// The HTTP status the server answered the download with; 0 while none came (no connection,
  /// a time-out, not started), which the status code alone does not tell from a refusal.
  virtual int HttpStatus() const { return 0; }
  using Handler = std::function<void(IAssetFileDownloadRequest&)>;
  virtual void StartDownload(std::function<void(float)> progressChangedTo, Handler succeeded,
                             Handler failed) = 0;
  virtual void StartDownload() = 0;
  virtual void CancelDownload() = 0;
};

/// What every asset request reports: where it stands, how it ended and how far it got.
class IAssetRequest {
 public:
  virtual ~IAssetRequest() = default;
  virtual AssetRequestState State() const = 0;
  virtual bool IsDone() const = 0;
  virtual bool IsSuccessful() const = 0;
  virtual const std::string& Error() const = 0;
  virtual void SetError(std::string value) = 0;
  virtual std::int32_t StatusCode() const = 0;
  virtual void SetStatusCode(std::int32_t value) = 0;
  virtual float Progress() const = 0;
  virtual void CancelDownload() = 0;
};

/// A load that ends with a bundle in the engine's resources.
class IBundleRequest : public virtual IAssetRequest {
 public:
  /// Null until the load succeeded.
  virtual const ::Engine::Bundle* Bundle() const = 0;
};

struct AssetTexture;
struct TextureLoadArgs;

/// A load that ends with a decoded texture.
class ITextureRequest : public virtual IAssetRequest {
 public:
  /// Null until the load succeeded.
  virtual const std::shared_ptr<AssetTexture>& LoadedTexture() const = 0;
  virtual const TextureLoadArgs& GetTextureLoadArgs() const = 0;
};

/// Base of every load request: a download (when one was needed) and then a read. A request
/// finishes once, successfully or with an error text and a status code; later attempts to
/// finish it again are ignored, so a cancelled request keeps its code.
class AssetRequest : public virtual IAssetRequest {
 public:
  std::shared_ptr<IAssetFileDownloadRequest> FileDownloadRequest;

  AssetRequestState State() const override { return state; }
  void SetState(AssetRequestState value) { state = value; }
  bool IsDone() const override { return done; }
  bool IsSuccessful() const override { return successful; }
  const std::string& Error() const override { return error; }
  void SetError(std::string value) override { error = std::move(value); }
  std::int32_t StatusCode() const override { return statusCode; }
  void SetStatusCode(std::int32_t value) override { statusCode = value; }
  float Progress() const override { return progress; }
  virtual void SetProgress(float value) { progress = value; }
  virtual void Finish(bool success);
  void CancelDownload() override;
  /// The kind, for messages.
  virtual std::string TypeName() const { return "Tarvello.Assets.AssetRequest"; }

 protected:
  virtual void RaiseFinished() {}

 private:
  AssetRequestState state = AssetRequestState::Idle;
  bool done = false;
  bool successful = false;
  std::string error;
  std::int32_t statusCode = 0;
  float progress = 0.0f;
};

/// A request that ends with a bundle in the engine's resources, which own it.
class BundleRequest : public AssetRequest, public IBundleRequest {
 public:
  Base::Signal<BundleRequest&> ProgressUpdated;
  Base::Signal<BundleRequest&> Finished;

  const ::Engine::Bundle* Bundle() const override { return bundle; }
  void SetBundle(const ::Engine::Bundle* value) { bundle = value; }
  void SetProgress(float value) override;
  std::string TypeName() const override { return "Tarvello.Assets.BundleRequest"; }

 protected:
  void RaiseFinished() override { Finished.Raise(*this); }

 private:
  const ::Engine::Bundle* bundle = nullptr;
};

/// How a texture is to be made from its file. The defaults stand for a two-channel 16-bit
/// format (engine code 72) with every mip level, not linear.
struct TextureLoadArgs {
  static constexpr std::int32_t kDefaultFormat = 72;
  static constexpr std::int32_t kAllMips = -1;
  std::int32_t Format = kDefaultFormat;
  std::int32_t MipCount = kAllMips;
  bool Linear = false;
};

/// A decoded texture image and the arguments it was asked with.
struct AssetTexture {
  ::Engine::Bitmap image;
  TextureLoadArgs args;
};

/// A request that ends with a texture decoded from its file.
class TextureRequest : public AssetRequest, public ITextureRequest {
 public:
  TextureRequest() = default;
  explicit TextureRequest(TextureLoadArgs args) : textureLoadArgs(args) {}

  Base::Signal<TextureRequest&> Finished;
  Base::Signal<TextureRequest&> ProgressUpdated;

  const std::shared_ptr<AssetTexture>& LoadedTexture() const override { return loadedTexture; }
  void SetLoadedTexture(std::shared_ptr<AssetTexture> value) { loadedTexture = std::move(value); }
  const TextureLoadArgs& GetTextureLoadArgs() const override { return textureLoadArgs; }
  void SetProgress(float value) override;
  std::string TypeName() const override { return "Tarvello.Assets.TextureRequest"; }

 protected:
  void RaiseFinished() override { Finished.Raise(*this); }

 private:
  std::shared_ptr<AssetTexture> loadedTexture;
  TextureLoadArgs textureLoadArgs;
};

}  // namespace Tarvello::Assets
